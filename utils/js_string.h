#pragma once
// Text placed between the quotes of a generated JavaScript string literal.

#include <string>
#include <string_view>

namespace utils {

/// `text` made safe inside a literal enclosed by `quote` (' or "): a
/// backslash, `quote` and the "/" of "</" get a backslash before them, and
/// each ASCII control character (below U+0020, and U+007F) and each byte
/// that belongs to no valid UTF-8 sequence becomes \xNN (two lower-case hex
/// digits). Other text, the other quote and valid non-ASCII characters
/// included, is kept as it is.
std::string EscapeJsString(std::string_view text, char quote);

/// EscapeJsString of `text` appended to `out`.
void AppendJsString(std::string& out, std::string_view text, char quote);

}  // namespace utils
