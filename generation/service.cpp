#include "generation/service.h"

#include <optional>
#include <set>

#include "generation/fill_template.h"
#include "generation/names.h"
#include "generation/write_file.h"
#include "utils/failure.h"
#include "utils/imports.h"
#include "utils/unicode.h"

namespace generation {

const std::string_view kServiceTemplate =
    "import { GetAll, Create, Delete, GetById, Update, Count } from \"%s\"\n"
    "import type { %s } from \"%s\"\n"
    "import type { %s } from \"%s\"\n"
    "\t\n"
    "export default class %sService implements %s<%s> {\n"
    "\tasync read(id: number) {\n"
    "\t\treturn await GetById(id)\n"
    "\t}\n"
    "\n"
    "\tasync readAll() {\n"
    "\t\treturn await GetAll() as %s\n"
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

std::string ServiceText(std::string_view structName) {
  static const std::set<std::string, std::less<>> kBound = {
      "GetAll", "Create", "Delete", "GetById", "Update", "Count", "IService"};
  ModelType type = ModelTypeFor(std::string(structName), kBound);
  // The class of model I is itself called IService.
  bool classIsInterfaceName = structName == "I";
  std::string interfaceClause =
      classIsInterfaceName ? "IService as ServiceInterface" : "IService";
  std::string interfaceName =
      classIsInterfaceName ? "ServiceInterface" : "IService";
  return FillTemplate(
      kServiceTemplate,
      {utils::GetServiceBindPath(structName), type.importClause,
       utils::kModelsBindPath, interfaceClause, "../types/service.type.ts",
       structName, interfaceName, type.name, type.name, type.name, type.name});
}

void GenerateService(const std::string& structName,
                     const utils::OpenFile& folder) {
  std::string name = utils::ToLower(structName) + ".service.ts";
  std::string path = folder.path + "/" + name;
  std::optional<WriteFailure> failure =
      WriteNewFile(folder, name, ServiceText(structName));
  if (failure)
    utils::Abort(
        utils::SystemErrorText(failure->operation, path, failure->errnum));
}

}  // namespace generation
