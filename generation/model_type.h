#pragma once
// How a generated file names the model type it imports.

#include <string>
#include <string_view>

namespace generation {

/// The model type as one generated file imports it from the models binding
/// module.
struct ModelType {
  std::string
      importClause;  // between the braces: "User", "Scheme as SchemeModel"
  std::string name;  // where the file uses the type: "User", "SchemeModel"
};

/// The struct name itself, or, when the file already binds that name
/// (`bound`) or TypeScript reserves it (class, delete, let, await, string,
/// any...), the struct name followed by "Model" under an alias:
/// "class as classModel".
ModelType ModelTypeFor(std::string_view structName, bool bound);

}  // namespace generation
