#pragma once
// What trimming must give, checked from its definition: the trimmed text is
// a part of the text that starts and ends on character boundaries of the
// text decoded from its start, everything cut off is white space, and
// neither its first nor its last character is.

#include <string_view>

namespace fuzz {

/// Whether `trimmed` is the trim of `text`. A byte that starts no valid
/// UTF-8 sequence counts as one character that is no white space.
bool IsTrimOf(std::string_view text, std::string_view trimmed);

}  // namespace fuzz
