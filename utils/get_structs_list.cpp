#include "utils/get_structs_list.h"

namespace utils {

std::optional<std::string_view> DeclaredStructName(std::string_view) { return std::nullopt; }
std::vector<std::string> GetStructList(const std::string&) { return {}; }

}  // namespace utils
