#pragma once
// Text placed between the quotes of a generated JavaScript string literal.

#include <string>
#include <string_view>

namespace utils {

/// `text` made safe inside a literal enclosed by `quote` (' or "): a
/// backslash, `quote` and the "/" of "</" get a backslash before them, and
/// each ASCII control character (below U+0020, and U+007F) becomes \xNN.
/// Other bytes, the other quote and non-ASCII text included, are kept as
/// they are.
std::string EscapeJsString(std::string_view text, char quote);

}  // namespace utils
