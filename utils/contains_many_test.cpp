/*
 * Runs a table through the span overload, then two braced lists through the initializer_list one,
 * which a vector cannot reach.
 */
#include "utils/contains_many.h"

#include <gtest/gtest.h>

#include <vector>

namespace utils {
namespace {

TEST(ContainsMany, NeedsEverySubstring) {
  struct Case {
    std::string_view str;
    std::vector<std::string_view> substrings;
    bool contains;
  };
  // "typestruct" lacks the blanks that "type " and " struct" require, so neither matches. The last
  // row gives explicit lengths because a view made from a plain literal would end at the zero
  // byte.
  const Case cases[] = {
      {"type User struct {", {"User", "type", "struct"}, true},
      {"type UserRole struct {", {"User", "type", "struct"}, true},
      {"type Role struct {", {"User", "type", "struct"}, false},
      {"struct type", {"type", "struct"}, true},  // order in str is free
      {"Type User Struct", {"type"}, false},      // case-sensitive
      {"typestruct", {"type ", " struct"}, false},
      {"abc", {}, true},
      {"abc", {""}, true},
      {"", {""}, true},
      {"", {"a"}, false},
      {std::string_view("a\0b", 3), {std::string_view("\0", 1)}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContainsMany(c.str, c.substrings), c.contains) << c.str;
  }
  EXPECT_TRUE(ContainsMany("type X struct", {"type ", " struct"}));
  EXPECT_FALSE(ContainsMany("type X", {"type ", " struct"}));
}

}  // namespace
}  // namespace utils
