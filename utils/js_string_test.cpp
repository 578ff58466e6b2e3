#include "utils/js_string.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(EscapeJsString, EscapesBackslashTheEnclosingQuoteAndControls) {
  struct Case {
    std::string_view text;
    char quote;
    const char *escaped;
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
  for (const Case &c : cases)
    EXPECT_EQ(EscapeJsString(c.text, c.quote), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace utils
