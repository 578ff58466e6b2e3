/*
 * Turns a struct's name and fields into a model folder: plan, check the names, make the folder,
 * write both files.
 */
#include "generation/gen.h"

#include "generation/model_folder.h"
#include "generation/model_plan.h"
#include "generation/names.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/find_frontend_path.h"

namespace generation {

void Generate(std::string_view root, const std::string& structName,
              const std::vector<entities::Field>& fields) {
  ModelPlan plan = PlanModel(structName, fields);
  CheckNames(plan);
  NewFilesFolder folder = MakeModelFolder(root, plan.folderName);
  GenerateService(plan, folder);
  GenerateScheme(plan, fields, folder);
}

void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields) {
  // The root is looked up before anything is planned, so a wrong directory is reported even when
  // the name is bad too.
  Generate(utils::FindFrontendPath(), structName, fields);
}

}  // namespace generation
