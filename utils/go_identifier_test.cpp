#include "utils/go_identifier.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(IsGoIdentifier, LettersAndUnderscoreThenDigitsToo) {
  const struct {
    std::string_view text;
    bool identifier;
  } cases[] = {
      {"User", true},
      {"_", true},
      {"_x9", true},
      {"Item2", true},
      {"ßeta", true},
      {"Ünïcode用户", true},
      {"x٣", true},  // ARABIC-INDIC DIGIT THREE is Nd
      {"", false},
      {"2Fast", false},
      {"٣x", false},
      {"Page[T any]", false},
      {"Point =", false},
      {"With Blank", false},
      {"...", false},
      {"../evil", false},
      {"a/b", false},
      {"Foo-Bar", false},
      {"a\"b", false},
      {"a\nb", false},
      {std::string_view("x\0y", 3), false},
      {"x\xff", false},          // not UTF-8
      {"x\xed\xa0\x80", false},  // a surrogate
      {"x\xc2\xb2", false},      // SUPERSCRIPT TWO is No, not a decimal digit
      {"a\xe2\x80\x8b", false},  // ZERO WIDTH SPACE
      // VERTICAL TILDE is a letter (Lm) to Go but no identifier character
      // to JavaScript; the other modifier letters are both.
      {"\xe2\xb8\xaf", false},
      {"a\xe2\xb8\xaf", false},
      {"\xe2\xb8\xafx", false},
      {"a\xca\xb0", true},      // MODIFIER LETTER SMALL H
      {"\xe3\x80\x85x", true},  // IDEOGRAPHIC ITERATION MARK
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsGoIdentifier(c.text), c.identifier) << c.text;
}

}  // namespace
}  // namespace utils
