#pragma once
// The struct listing: one name for every declaration line of the models file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// Every declaration line contains this text, so lines without it can be
/// passed over unexamined.
inline constexpr std::string_view kDeclarationMarker = " struct";

/// The struct name that `line` declares, or nothing when it is no declaration
/// line. A declaration line contains "type " and " struct", does not begin
/// with "//" once trimmed, and has its first " struct" at or after the end of
/// its first "type "; the name is the text between the two, trimmed, and
/// must not be empty. `type Pair[K any] struct {` gives "Pair[K any]". The
/// result is a view into `line`.
std::optional<std::string_view> DeclaredStructName(std::string_view line);

/// Opens `filePath`, lists the struct names in file order (a name may occur
/// twice) and closes it. Ends the run (Fatal) when the file cannot be opened
/// ("Failed to open a file: open <path>: <reason>") or read ("Failed to read
/// file with scanner: <reason>").
std::vector<std::string> GetStructList(const std::string& filePath);

}  // namespace utils
