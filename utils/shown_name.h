#pragma once
// Names from the models file as error messages show them.

#include <string>
#include <string_view>

namespace utils {

/// `name` with each byte that is not part of a valid UTF-8 sequence, and
/// each byte of a character that utf8proc puts in category Cc, Cf, Zl or Zp
/// (controls such as ESC, tab and U+009B, invisible formatting such as
/// U+200B and U+202E, the line and paragraph separators), written as \xNN
/// (two lower-case hex digits), so that a name cannot drive the terminal it
/// is printed on, and a refused name rarely looks like a valid one. Other
/// text, other non-ASCII characters included, is kept as it is.
std::string ShownName(std::string_view name);

}  // namespace utils
