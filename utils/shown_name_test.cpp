#include "utils/shown_name.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(ShownName, EscapesWhatCouldDriveTheTerminal) {
  const struct {
    std::string_view name;
    const char* shown;
  } cases[] = {
      {"OrderItem", "OrderItem"},
      {"Page[T any]", "Page[T any]"},
      {"Ünïcode用户", "Ünïcode用户"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"tab\there", "tab\\x09here"},
      {"del\x7f", "del\\x7f"},
      {std::string_view("nul\0x", 5), "nul\\x00x"},
      {"bad\xff\xfe", "bad\\xff\\xfe"},
      {"cut\xe4\xb8", "cut\\xe4\\xb8"},     // a sequence missing its end
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate is no UTF-8
      {"c1\xc2\x9b", "c1\xc2\x9b"},         // U+009B is valid UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace utils
