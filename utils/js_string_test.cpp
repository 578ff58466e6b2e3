#include "utils/js_string.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(EscapeJsString, EscapesBackslashTheEnclosingQuoteAndControls) {
  struct Case {
    std::string_view text;
    char quote;
    const char* escaped;
  };
  const Case cases[] = {
      {"plain text", '"', "plain text"},
      {"a\"b'c", '"', "a\\\"b'c"},
      {"a\"b'c", '\'', "a\"b\\'c"},
      {"back\\slash", '\'', "back\\\\slash"},
      {std::string_view("\0\x1f\x7f", 3), '"', "\\x00\\x1f\\x7f"},
      {"a</script>b", '"', "a<\\/script>b"},
      {"1/2 < 3 </", '\'', "1/2 < 3 <\\/"},
      {"r\xc3\xa9sum\xc3\xa9 \xe2\x80\xa8", '"',
       "r\xc3\xa9sum\xc3\xa9 \xe2\x80\xa8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeJsString(c.text, c.quote), c.escaped) << c.escaped;
}

// The generated file must be UTF-8 for the build to read it.
TEST(EscapeJsString, EscapesEachByteOfNoValidUtf8Sequence) {
  struct Case {
    std::string_view text;
    const char* escaped;
  };
  const Case cases[] = {
      {"Caf\xe9", "Caf\\xe9"},              // Latin-1
      {"\x80x\xbf", "\\x80x\\xbf"},         // lone continuation bytes
      {"cut\xe4\xb8", "cut\\xe4\\xb8"},     // a sequence missing its end
      {"\xe4\xc3\xa9", "\\xe4\xc3\xa9"},    // the next sequence stays
      {"\xc0\xaf", "\\xc0\\xaf"},           // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xff</", "\\xff<\\/"},
      {"\xf0\x9f\x98\x80 \xc2\x9b", "\xf0\x9f\x98\x80 \xc2\x9b"},  // valid
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeJsString(c.text, '"'), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace utils
