/*
 * Builds the service module's path by lower-casing the name between two fixed parts.
 */
#include "utils/imports.h"

#include "utils/unicode.h"

namespace utils {

std::string GetServiceBindPath(std::string_view structName) {
  std::string path = "../../bindings/app/internal/services/";
  (path += ToLower(structName)) += "service.ts";
  return path;
}

}  // namespace utils
