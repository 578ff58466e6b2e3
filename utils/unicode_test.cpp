#include "utils/unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace utils {
namespace {

struct CaseMapping {
  const char* input;
  const char* lower;
  const char* capitalized;
};

TEST(Unicode, CaseMappings) {
  const CaseMapping cases[] = {
      {"OrderItem", "orderitem", "Orderitem"},
      {"orderItem", "orderitem", "Orderitem"},
      {"USER", "user", "User"},
      {"_x", "_x", "_x"},
      {"", "", ""},
      {"ÄPFEL", "äpfel", "Äpfel"},
      {"ärger", "ärger", "Ärger"},
      {"ΣΟΦΙΑ", "σοφια", "Σοφια"},  // simple mapping: no final sigma
      {"İ", "i", "İ"},
      {"ßeta", "ßeta", "ßeta"},  // ß has no simple upper case
      {"ẞETA", "ßeta", "ẞeta"},
      {"ᾀx", "ᾀx", "ᾈx"},  // its simple upper case is title case
      {"ςX", "ςx", "Σx"},
      {"用户", "用户", "用户"},
      {"A\xffZ", "a\xef\xbf\xbdz", "A\xef\xbf\xbdz"},
      {"\xe4\xb8", "\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xedZ", "\xef\xbf\xbdz", "\xef\xbf\xbdz"},
  };
  for (const CaseMapping& c : cases) {
    EXPECT_EQ(ToLower(c.input), c.lower) << c.input;
    EXPECT_EQ(Capitalize(c.input), c.capitalized) << c.input;
  }
}

TEST(Unicode, ToLowerAsciiOnlyWhatFitsAndStaysAscii) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"Int64", "int64"},
      {"MULTIPLE", "multiple"},     // as long as the buffer
      {"\xc4\xb0NT", "int"},        // U+0130 lowers to "i"
      {"\xe2\x84\xaaind", "kind"},  // KELVIN SIGN lowers to "k"
      {"", ""},
      {"Multiples", std::nullopt},     // one byte too long
      {"\xc3\x84pfel", std::nullopt},  // "ä" is no ASCII
      {"in\xfft", std::nullopt},       // nor is U+FFFD
  };
  for (const auto& [input, lowered] : cases) {
    char buffer[8];
    EXPECT_EQ(ToLowerAscii(input, buffer), lowered) << input;
  }
}

TEST(Unicode, TrimRemovesUnicodeWhiteSpaceOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"  a b  ", "a b"},
      {"\t\n\v\f\r x \r\n", "x"},
      {"\xc2\xa0x\xe2\x80\x83", "x"},  // NBSP, EM SPACE
      {"\xc2\x85x\xe2\x80\xa8\xe3\x80\x80",
       "x"},                             // NEL, LINE SEPARATOR, ideographic
      {" \xff ", "\xff"},                // an invalid byte is no space
      {"\xe2\x80\x8b", "\xe2\x80\x8b"},  // zero width space is Cf, not white
      {"\xe4\xb8\xad\xc2\xa0",
       "\xe4\xb8\xad"},            // a space after a wide character
      {"x\x80\xc2\xa0", "x\x80"},  // after a stray continuation byte
      {"x\xa0", "x\xa0"},          // half of a space is no space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [input, trimmed] : cases) EXPECT_EQ(Trim(input), trimmed);
}

}  // namespace
}  // namespace utils
