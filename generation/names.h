#pragma once
// Names that the generated files derive from a struct name.

#include <set>
#include <string>
#include <string_view>

namespace generation {

/// The stem of the service class that a scheme file imports for a referenced
/// model: its capitalised name ("OrderItem" gives "Orderitem"), or "Model"
/// and the capitalised name when that equals the lower-cased name ("_x" gives
/// "Model_x"), so that the class never shares its name with the service
/// variable (the lower-cased name followed by "Service").
std::string ClassStem(std::string_view modelName);

/// Whether the generated files can be made from `structName`: it is a Go
/// identifier (so it names a folder inside frontend/src and a type in the
/// code), and neither file name passes 255 bytes, the bound of a name in a
/// folder: the lower-cased name + ".service.ts" and the capitalised name +
/// "Scheme.vue", counted in bytes of their UTF-8 text.
bool CanNameModel(std::string_view structName);

/// How a generated file names the model type it imports from the models
/// binding module.
struct ModelType {
  std::string
      importClause;  // between the braces: "User", "Scheme as SchemeModel"
  std::string name;  // where the file uses the type: "User", "SchemeModel"
};

/// The struct name itself, or, when the file already binds that name
/// (`takenNames`) or TypeScript reserves it (class, delete, let, await,
/// string, any...), the struct name followed by "Model" under an alias:
/// "class as classModel".
ModelType ModelTypeFor(const std::string& structName,
                       const std::set<std::string, std::less<>>& takenNames);

}  // namespace generation
