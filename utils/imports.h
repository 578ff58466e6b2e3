#pragma once
// Paths of the backend binding modules, relative to a model folder.

#include <string>
#include <string_view>

namespace utils {

/// The models binding module, which declares every model type.
inline constexpr std::string_view kModelsBindPath =
    "../../bindings/app/internal/services/models.ts";

/// The binding module of the model's service:
/// "../../bindings/app/internal/services/" + the lower-cased `structName` +
/// "service.ts" (no dot before "service").
std::string GetServiceBindPath(std::string_view structName);

}  // namespace utils
