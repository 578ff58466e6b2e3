#pragma once
// The words of the text before a field line's tag.

#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// `input` trimmed and cut at every blank (0x20) and tab (0x09); the empty
/// pieces left by runs of them are dropped. Other white space between two
/// words (a no-break space, a vertical tab) stays inside a word.
std::vector<std::string> SplitBySingleSpace(std::string_view input);

}  // namespace utils
