#include "generation/gen.h"

#include "generation/dependency.h"
#include "generation/model_folder.h"
#include "generation/model_plan.h"
#include "generation/names.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/go_identifier.h"
#include "utils/shown_name.h"

namespace generation {
namespace {

[[noreturn]] void FailInvalidName(std::string_view name) {
  utils::Fatal("Invalid model name: " + utils::ShownName(name));
}

// The model's own name and every model it references go into paths and
// code unquoted; a name that cannot be code there ends the run.
void CheckNames(const ModelPlan& plan) {
  if (!CanNameModel(plan)) FailInvalidName(plan.structName);
  for (const Dependency& dependency : plan.references.dependencies)
    if (!utils::IsGoIdentifier(dependency.dependencyName))
      FailInvalidName(dependency.dependencyName);
}

}  // namespace

void Generate(std::string_view root, const std::string& structName,
              const std::vector<entities::Field>& fields) {
  ModelPlan plan = PlanModel(structName, fields);
  CheckNames(plan);
  utils::OpenFile folder = MakeModelFolder(root, plan.folderName);
  GenerateService(plan, folder);
  GenerateScheme(plan, fields, folder);
}

void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields) {
  Generate(utils::FindFrontendPath(), structName, fields);
}

}  // namespace generation
