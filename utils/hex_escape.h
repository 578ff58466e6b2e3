#pragma once
// The one way bytes are written out as escapes, in generated literals and
// in names shown in messages alike.

#include <string>
#include <string_view>

namespace utils {

/// Appends each byte of `bytes` to `out` as \xNN, two lower-case hex digits:
/// "\xe9" for the byte 0xE9.
void AppendHexEscapes(std::string& out, std::string_view bytes);

}  // namespace utils
