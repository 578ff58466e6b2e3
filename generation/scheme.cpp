/*
 * Builds the text of a Vue component from a model plan and its fields, then writes it as a new
 * file. SchemeText fills one template with the plan's names, the block from LoadDependencies and
 * the object from GenerateFields. GenerateScheme hands that text to WriteNewFile and ends the run
 * on a failure.
 */
#include "generation/scheme.h"

#include <optional>

#include "generation/dependency.h"
#include "generation/fill_template.h"
#include "generation/write_file.h"
#include "utils/failure.h"
#include "utils/imports.h"

namespace generation {

namespace {

// Six slots: the lower-cased name, the model type's import clause, the
// models binding module, the dependency block, the model type and the
// scheme object.
constexpr std::string_view kSchemeTemplate =
    "<script setup lang=\"ts\">\n"
    "import Table from '../table/Table.vue'\n"
    "import { onMounted, reactive } from 'vue'\n"
    "import { getDefaultValues } from '../utils/structs/defaults.util'\n"
    "import S from './%s.service.ts'\n"
    "import type { Scheme } from '../types/scheme.type'\n"
    "import type { %s } from '%s'\n"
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

}  // namespace

// The last field also ends with a comma, which a JavaScript object literal allows, so no field
// needs special treatment.
std::string GenerateFields(const std::vector<entities::Field>& fields) {
  std::string text = "{\n";
  for (const entities::Field& field : fields)
    text += field.Name + ":" + field.Generate() + ", \n";
  text += "\n}";
  return text;
}

std::string LoadDependencies(const ModelReferences& references) {
  std::string text;
  for (const ServiceImport& service : references.services) {
    // The service file has a default export, so the importing file may pick the local name:
    // classStem can be Orderitem although the class is declared as OrderItemService.
    text +=
        FillTemplate("import %sService from '../%s/%s.service.ts'\n",
                     service.classStem, service.lowerName, service.lowerName);
    text += FillTemplate("const %sService = new %sService\n", service.lowerName,
                         service.classStem);
  }
  std::string loading;
  for (const Dependency& dependency : references.dependencies) {
    // The generated code has no semicolons, and a line that starts with "("
    // would otherwise call the line before it.
    if (!loading.empty()) loading += ";";
    loading += FillTemplate(
        "(scheme as any).%s.type!.nested!.values = await "
        "%sService.readAll()\n",
        dependency.fieldName, dependency.lowerName);
  }
  // The mount block is written even without dependencies; its body is then blank.
  text += FillTemplate("onMounted(async () => {\n  \t%s\n})\n", loading);
  return text;
}

std::string SchemeText(const ModelPlan& plan,
                       const std::vector<entities::Field>& fields) {
  // Slots are filled by position, so these arguments must keep the order of the template.
  return FillTemplate(kSchemeTemplate, plan.lowerName,
                      plan.schemeType.importClause, utils::kModelsBindPath,
                      LoadDependencies(plan.references), plan.schemeType.name,
                      GenerateFields(fields));
}

std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields) {
  // The same fields go to the plan and to the text, so the loading lines match the scheme object.
  return SchemeText(PlanModel(structName, fields), fields);
}

void GenerateScheme(const ModelPlan& plan,
                    const std::vector<entities::Field>& fields,
                    const utils::OpenFile& folder) {
  // The path serves only the error messages; the file is opened by name relative to the folder's
  // descriptor.
  std::string path = folder.path + "/" + plan.schemeFileName;
  std::optional<WriteFailure> failure =
      WriteNewFile(folder, plan.schemeFileName, SchemeText(plan, fields));
  if (!failure) return;
  std::string reason =
      utils::SystemErrorText(failure->operation, path, failure->errnum);
  // Fatal ends the run, so the message below is left for a failed write.
  if (failure->operation == "open")
    utils::Fatal("Failed to create file: " + reason);
  utils::Fatal("Failed to write to file: " + reason);
}

}  // namespace generation
