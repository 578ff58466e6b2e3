#pragma once
// Names from the models file as error messages show them.

#include <string>
#include <string_view>

namespace utils {

/// `name` with each control byte (below 0x20, and 0x7F) and each byte that
/// is not part of a valid UTF-8 sequence written as \xNN (two lower-case hex
/// digits), so that a name cannot drive the terminal it is printed on. Other
/// text, non-ASCII characters included, is kept as it is.
std::string ShownName(std::string_view name);

}  // namespace utils
