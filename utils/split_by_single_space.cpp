#include "utils/split_by_single_space.h"

#include "utils/unicode.h"

namespace utils {

std::vector<std::string> SplitBySingleSpace(std::string_view input) {
  std::vector<std::string> words;
  std::string_view rest = Trim(input);
  while (!rest.empty()) {
    size_t blank = rest.find(' ');
    std::string_view word = rest.substr(0, blank);
    if (!word.empty()) words.emplace_back(word);
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return words;
}

}  // namespace utils
