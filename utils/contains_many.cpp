/*
 * Searches the whole text afresh for one substring after another, so matches may overlap or come
 * in any order; both overloads share one loop.
 */
#include "utils/contains_many.h"

namespace utils {

bool ContainsMany(std::string_view str,
                  std::span<const std::string_view> substrings) {
  size_t matches = 0;
  for (std::string_view substring : substrings) {
    if (str.find(substring) == std::string_view::npos) break;
    ++matches;
  }
  // A miss leaves the count short; an empty list compares 0 with 0.
  return matches == substrings.size();
}

bool ContainsMany(std::string_view str,
                  std::initializer_list<std::string_view> substrings) {
  return ContainsMany(str, std::span<const std::string_view>(
                               substrings.begin(), substrings.size()));
}

}  // namespace utils
