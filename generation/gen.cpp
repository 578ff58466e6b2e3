#include "generation/gen.h"

#include "generation/dependency.h"
#include "generation/model_folder.h"
#include "generation/names.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/go_identifier.h"
#include "utils/shown_name.h"
#include "utils/unicode.h"

namespace generation {
namespace {

// The model's own name and every model it references go into paths and
// code unquoted; a name that cannot be code there ends the run.
void CheckNames(const std::string& structName,
                const std::vector<entities::Field>& fields) {
  if (!CanNameModel(structName))
    utils::Fatal("Invalid model name: " + utils::ShownName(structName));
  for (const Dependency& dependency : CollectDependencies(fields))
    if (!utils::IsGoIdentifier(dependency.dependencyName))
      utils::Fatal("Invalid model name: " +
                   utils::ShownName(dependency.dependencyName));
}

}  // namespace

void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields) {
  std::string root = utils::FindFrontendPath();
  CheckNames(structName, fields);
  utils::OpenFile folder = MakeModelFolder(root, utils::ToLower(structName));
  GenerateService(structName, folder);
  GenerateScheme(structName, fields, folder);
}

}  // namespace generation
