#pragma once
// The struct listing: one name for every declaration line of the models file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// The struct name that `line` declares, or nothing when it is no declaration
/// line (see get_structs_list.cpp for the rules).
std::optional<std::string_view> DeclaredStructName(std::string_view line);

/// Opens `filePath`, lists the struct names in file order and closes it.
/// Ends the run (Fatal) when the file cannot be opened or read.
std::vector<std::string> GetStructList(const std::string& filePath);

}  // namespace utils
