/*
 * Joins a fixed folder, the lower-cased struct name and a fixed suffix into a module path: "User"
 * gives "../../bindings/app/internal/services/userservice.ts".
 */
#include "utils/imports.h"

#include "utils/unicode.h"

namespace utils {

std::string GetServiceBindPath(std::string_view structName) {
  constexpr std::string_view kFolder = "../../bindings/app/internal/services/",
                             kSuffix = "service.ts";
  std::string path;
  path.reserve(kFolder.size() + structName.size() + kSuffix.size());
  ((path += kFolder) += ToLower(structName)) += kSuffix;
  return path;
}

}  // namespace utils
