#include "utils/imports.h"

#include "utils/unicode.h"

namespace utils {

std::string ServiceBindPath(std::string_view lowerName) {
  std::string path = "../../bindings/app/internal/services/";
  (path += lowerName) += "service.ts";
  return path;
}

std::string GetServiceBindPath(std::string_view structName) {
  return ServiceBindPath(ToLower(structName));
}

}  // namespace utils
