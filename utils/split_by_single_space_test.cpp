/*
 * Runs one table of inputs through SplitBySingleSpace and compares the whole word list, so order,
 * count and dropped empty pieces are checked at once.
 */
#include "utils/split_by_single_space.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(SplitBySingleSpace, CutsAtBlanksAndTabs) {
  struct Case {
    std::string_view input;
    std::vector<std::string> words;
  };
  // "a\xc2\xa0" and "b" are separate literals because a hex escape would take the b as another
  // digit.
  const Case cases[] = {
      {"ID uint", {"ID", "uint"}},
      {"  Name    string   // note  ", {"Name", "string", "//", "note"}},
      {"Name\tstring // x", {"Name", "string", "//", "x"}},
      {"ID\t\t uint\t", {"ID", "uint"}},
      {"\tName string\t", {"Name", "string"}},
      {"a\vb", {"a\vb"}},  // other white space inside is no separator
      {"a\xc2\xa0"
       "b",
       {"a\xc2\xa0"
        "b"}},  // NBSP inside is no blank
      {"\xc2\xa0"
       "a b\xe2\x80\x83",
       {"a", "b"}},
      {"one", {"one"}},
      {"   ", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitBySingleSpace(c.input), c.words) << c.input;
}

}  // namespace
}  // namespace utils
