/*
 * Peels words off the front of a shrinking view and copies each into its own string, so the result
 * outlives `input`.
 */
#include "utils/split_by_single_space.h"

#include "utils/unicode.h"

namespace utils {

std::vector<std::string> SplitBySingleSpace(std::string_view input) {
  std::vector<std::string> words;
  std::string_view rest = Trim(input);
  while (!rest.empty()) {
    size_t separator = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, separator);
    if (!word.empty()) words.emplace_back(word);
    // The last word has no separator, and npos + 1 would wrap to 0 and loop forever.
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return words;
}

}  // namespace utils
