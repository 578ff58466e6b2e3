/*
 * Runs NewMetadata over a table of single tag pieces and compares the name and the values of each
 * record, covering the bare name, the value form and the list form with their edge cases.
 */
#include "entities/metadata.h"

#include <gtest/gtest.h>

namespace entities {
namespace {

TEST(NewMetadata, ReadsTheThreeForms) {
  struct Case {
    std::string_view tag;
    std::string name;
    // No values at all, as for a bare name, differs from one empty value, as for "label=".
    std::vector<std::string> values;
  };
  // In "field=[a;b" the text after "=" loses its first and last bytes, which leaves "a;" and so
  // the values "a" and "". In "field= [a;b]" a blank follows the "=", so the value form applies
  // and the brackets stay.
  const Case cases[] = {
      {"hidden", "hidden", {}},
      {" Readonly", "readonly", {}},
      {"HIDDEN", "hidden", {}},
      {"label=Name", "label", {"Name"}},
      {"  Label = Full name  ", "label", {"Full name"}},
      {"LABEL=A=B", "label", {"A=B"}},
      {"hidden=false", "hidden", {"false"}},
      {"field=[name; title]", "field", {"name", "title"}},
      {"field=[name]", "field", {"name"}},
      {"field=[]", "field", {""}},
      {"field=[a;;b]", "field", {"a", "", "b"}},
      {"field=[a;b;]", "field", {"a", "b", ""}},
      {"field=[a=b;c]", "field", {"a=b", "c"}},
      {"field=[a;b", "field", {"a", ""}},  // the last byte goes, whatever
      {"field= [a;b]", "field", {"[a;b]"}},
      {"label=[Name]", "label", {"Name"}},
      {"data=user", "data", {"user"}},
      {"", "", {}},
      {"=x", "", {"x"}},
      {"label=", "label", {""}},
      {"x=[", "x", {""}},
      {"\xc3\x84RGER=Gr\xc3\xbc\xc3\x9f",
       "\xc3\xa4rger",
       {"Gr\xc3\xbc\xc3\x9f"}},
      {"\xc2\xa0label\xe2\x80\x83=\xc2\xa0x\xc2\xa0", "label", {"x"}},
      {"a\xff=v", "a\xef\xbf\xbd", {"v"}},  // an invalid byte lowers to U+FFFD
  };
  for (const Case& c : cases) {
    Metadata metadata = NewMetadata(c.tag);
    EXPECT_EQ(metadata.Name, c.name) << c.tag;
    EXPECT_EQ(metadata.Values, c.values) << c.tag;
  }
}

}  // namespace
}  // namespace entities
