#include "utils/imports.h"

#include "utils/unicode.h"

namespace utils {

std::string GetServiceBindPath(std::string_view structName) {
  return "../../bindings/app/internal/services/" + ToLower(structName) +
         "service.ts";
}

}  // namespace utils
