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
  };
  for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

// Characters that show nothing, or move text, make a refused name look
// like a valid one.
TEST(ShownName, EscapesTheBytesOfControlFormatAndSeparatorCharacters) {
  const struct {
    std::string_view name;
    const char* shown;
  } cases[] = {
      {"User\xe2\x80\x8b", "User\\xe2\\x80\\x8b"},  // ZERO WIDTH SPACE, Cf
      {"c1\xc2\x9b", "c1\\xc2\\x9b"},               // CSI, Cc
      {"a\xc2\xadz", "a\\xc2\\xadz"},               // SOFT HYPHEN, Cf
      {"\xe2\x80\xaeresU", "\\xe2\\x80\\xaeresU"},  // RIGHT-TO-LEFT OVERRIDE
      {"\xef\xbb\xbfUser", "\\xef\\xbb\\xbfUser"},  // BYTE ORDER MARK, Cf
      {"a\xe2\x80\xa8z", "a\\xe2\\x80\\xa8z"},      // LINE SEPARATOR, Zl
      {"a\xe2\x80\xa9z", "a\\xe2\\x80\\xa9z"},      // PARAGRAPH SEPARATOR, Zp
      {"\xf3\xa0\x80\x81x", "\\xf3\\xa0\\x80\\x81x"},  // LANGUAGE TAG, Cf
      // Other characters stay, visible or not.
      {"a\xc2\xa0z", "a\xc2\xa0z"},      // NO-BREAK SPACE, Zs
      {"\xe3\x80\x80", "\xe3\x80\x80"},  // IDEOGRAPHIC SPACE, Zs
      {"\xee\x80\x80", "\xee\x80\x80"},  // private use, Co
      {"\xcd\xb8", "\xcd\xb8"},          // unassigned, Cn
      {"e\xcc\x81", "e\xcc\x81"},        // COMBINING ACUTE ACCENT, Mn
  };
  for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace utils
