#pragma once
// Substring tests on lines of the models file: byte for byte, case-sensitive.

#include <initializer_list>
#include <span>
#include <string_view>

namespace utils {

/// True when every element of `substrings` occurs in `str`. The elements are
/// tried in order and the test stops at the first one missing. An empty list
/// gives true, and an empty element occurs in every text.
bool ContainsMany(std::string_view str,
                  std::span<const std::string_view> substrings);
bool ContainsMany(std::string_view str,
                  std::initializer_list<std::string_view> substrings);

}  // namespace utils
