#pragma once
// The words of the text before a field line's tag.

#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// `input` trimmed and cut at every blank (0x20); the empty pieces left by
/// runs of blanks are dropped. Only the blank separates: a tab or other white
/// space between two words stays inside a word.
std::vector<std::string> SplitBySingleSpace(std::string_view input);

}  // namespace utils
