#include "generation/scheme.h"

#include <optional>
#include <set>

#include "generation/dependency.h"
#include "generation/fill_template.h"
#include "generation/names.h"
#include "generation/write_file.h"
#include "utils/failure.h"
#include "utils/imports.h"
#include "utils/unicode.h"

namespace generation {

const std::string_view kSchemeTemplate =
    "<script setup lang=\"ts\">\n"
    "import Table from '../table/Table.vue'\n"
    "import { onMounted, reactive } from 'vue'\n"
    "import { getDefaultValues } from '../utils/structs/defaults.util'\n"
    "import S from './%s.service.ts'\n"
    "import type { Scheme } from '../types/scheme.type'\n"
    "import { %s } from '%s'\n"
    "\n"
    "const service = new S\n"
    "\n"
    "%s\n"
    "\n"
    "const scheme: Scheme<%s> = reactive(%s)\n"
    "\n"
    "const getDefaults = ()  => getDefaultValues(scheme)\n"
    "\n"
    "</script>\n"
    "\n"
    "<template>\n"
    "\t<main class=\"w-screen h-screen\">\n"
    "\t\t<Table :scheme :service :getDefaults></Table>\n"
    "\t</main>\n"
    "</template>\n";

namespace {

// Every name the scheme file binds besides the model type.
std::set<std::string, std::less<>> BoundNames(
    const std::vector<ServiceImport>& imports) {
  std::set<std::string, std::less<>> names = {
      "Table",   "S",      "Scheme",      "onMounted",       "reactive",
      "service", "scheme", "getDefaults", "getDefaultValues"};
  for (const ServiceImport& service : imports) {
    names.insert(service.classStem + "Service");
    names.insert(service.lowerName + "Service");
  }
  return names;
}

}  // namespace

std::string GenerateFields(const std::vector<entities::Field>& fields) {
  std::string text = "{\n";
  for (const entities::Field& field : fields)
    text += field.Name + ":" + field.Generate() + ", \n";
  text += "\n}";
  return text;
}

std::string LoadDependencies(const std::vector<entities::Field>& fields) {
  std::vector<Dependency> dependencies = CollectDependencies(fields);
  std::string text;
  for (const ServiceImport& service : UniqueServiceImports(dependencies)) {
    text +=
        FillTemplate("import %sService from '../%s/%s.service.ts'\n",
                     {service.classStem, service.lowerName, service.lowerName});
    text += FillTemplate("const %sService = new %sService\n",
                         {service.lowerName, service.classStem});
  }
  std::string loading;
  for (const Dependency& dependency : dependencies) {
    // The generated code has no semicolons, and a line that starts with "("
    // would otherwise call the line before it.
    if (!loading.empty()) loading += ";";
    loading += FillTemplate(
        "(scheme as any).%s.type!.nested!.values = await "
        "%sService.readAll()\n",
        {dependency.fieldName, utils::ToLower(dependency.dependencyName)});
  }
  text += FillTemplate("onMounted(async () => {\n  \t%s\n})\n", {loading});
  return text;
}

std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields) {
  ModelType type = ModelTypeFor(
      std::string(structName),
      BoundNames(UniqueServiceImports(CollectDependencies(fields))));
  return FillTemplate(
      kSchemeTemplate,
      {utils::ToLower(structName), type.importClause, utils::kModelsBindPath,
       LoadDependencies(fields), type.name, GenerateFields(fields)});
}

void GenerateScheme(const std::string& structName,
                    const std::vector<entities::Field>& fields,
                    const utils::OpenFile& folder) {
  std::string name = utils::Capitalize(structName) + "Scheme.vue";
  std::string path = folder.path + "/" + name;
  std::optional<WriteFailure> failure =
      WriteNewFile(folder, name, SchemeText(structName, fields));
  if (!failure) return;
  std::string reason =
      utils::SystemErrorText(failure->operation, path, failure->errnum);
  if (failure->operation == "open")
    utils::Fatal("Failed to create file: " + reason);
  utils::Fatal("Failed to write to file: " + reason);
}

}  // namespace generation
