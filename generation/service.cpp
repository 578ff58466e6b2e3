#include "generation/service.h"

#include "generation/fill_template.h"
#include "generation/write_file.h"
#include "utils/failure.h"
#include "utils/imports.h"

namespace generation {

namespace {

// Nine slots: the binding module, the model type's import clause, the models
// binding module, the service type module, the struct name (the class name
// before "Service") and four times the model type.
constexpr std::string_view kServiceTemplate =
    "import { GetAll, Create, Delete, GetById, Update, Count } from \"%s\"\n"
    "import type { %s } from \"%s\"\n"
    "import type { IService } from \"%s\"\n"
    "\t\n"
    "export default class %sService implements IService<%s> {\n"
    "\tasync read(id: number) {\n"
    "\t\treturn await GetById(id)\n"
    "\t}\n"
    "\n"
    "\tasync readAll() {\n"
    "\t\treturn await GetAll() as unknown as %s\n"
    "\t}\n"
    "\n"
    "\tasync create(item: %s) {\n"
    "\t\tawait Create(item)\n"
    "\t}\n"
    "\n"
    "\tasync delete(id: number) {\n"
    "\t\treturn await Delete(id)\n"
    "\t}\t\n"
    "\tasync update(item: %s) {\n"
    "\t\tawait Update(item)\n"
    "\t}\n"
    "\tasync count() {\n"
    "\t\treturn await Count()\n"
    "\t}\n"
    "}\n";

void ReplaceFirst(std::string& text, std::string_view from,
                  std::string_view to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The class of model I is itself called IService, so the interface it
// implements is imported under another name.
void AliasServiceInterface(std::string& text) {
  ReplaceFirst(text, "import type { IService } from",
               "import type { IService as ServiceInterface } from");
  ReplaceFirst(text, "implements IService<", "implements ServiceInterface<");
}

}  // namespace

std::string ServiceText(const ModelPlan& plan) {
  const std::string& type = plan.serviceType.name;
  std::string text = FillTemplate(
      kServiceTemplate, plan.serviceBindPath, plan.serviceType.importClause,
      utils::kModelsBindPath, "../types/service.type.ts", plan.structName, type,
      type, type, type);
  if (plan.serviceInterfaceAliased) AliasServiceInterface(text);
  return text;
}

std::string ServiceText(std::string_view structName) {
  return ServiceText(PlanModel(structName, {}));
}

void GenerateService(const ModelPlan& plan, NewFilesFolder& folder) {
  utils::Result<> written =
      WriteNewFile(folder, plan.serviceFileName, ServiceText(plan));
  if (!written)
    utils::Abort(utils::SystemErrorText(
        written.error->operation, folder.path + "/" + plan.serviceFileName,
        written.error->errnum));
}

}  // namespace generation
