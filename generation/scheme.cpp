#include "generation/scheme.h"

#include <string_view>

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

void AppendFields(std::string& out,
                  const std::vector<entities::Field>& fields) {
  out += "{\n";
  for (const entities::Field& field : fields) {
    out += field.Name;
    out += ':';
    field.Generate(out);
    out += ", \n";
  }
  out += "\n}";
}

void AppendDependencies(std::string& out, const ModelReferences& references) {
  for (const ServiceImport& service : references.services) {
    AppendTemplate(out, "import %sService from '../%s/%s.service.ts'\n",
                   service.classStem, service.lowerName, service.lowerName);
    AppendTemplate(out, "const %sService = new %sService\n", service.lowerName,
                   service.classStem);
  }
  auto loading = [&references](std::string& lines) {
    bool first = true;
    for (const Dependency& dependency : references.dependencies) {
      // The generated code has no semicolons, and a line that starts with
      // "(" would otherwise call the line before it.
      if (!first) lines += ';';
      first = false;
      AppendTemplate(lines,
                     "(scheme as any).%s.type!.nested!.values = await "
                     "%sService.readAll()\n",
                     dependency.fieldName, dependency.lowerName);
    }
  };
  AppendTemplate(out, "onMounted(async () => {\n  \t%s\n})\n", loading);
}

// Room for the whole scheme file of a model whose labels and field lists
// need no escapes, so that it is made in one allocation: the template and
// the names; per field its name and the fixed text of its longest
// descriptor; per tag entry its values, quoted; per "data" entry its lines
// in the dependency block.
size_t SchemeTextRoom(const ModelPlan& plan,
                      const std::vector<entities::Field>& fields) {
  constexpr size_t kPerField = 136, kPerValue = 4, kPerReference = 160;
  size_t room = kSchemeTemplate.size() + plan.lowerName.size() +
                2 * plan.schemeType.importClause.size() +
                utils::kModelsBindPath.size();
  for (const entities::Field& field : fields) {
    room += kPerField + field.Name.size();
    for (const entities::Metadata& entry : field.Medatada) {
      if (entry.Name == "data") room += kPerReference + field.Name.size();
      for (const std::string& value : entry.Values)
        room += kPerValue + value.size();
    }
  }
  return room;
}

}  // namespace

std::string GenerateFields(const std::vector<entities::Field>& fields) {
  std::string text;
  AppendFields(text, fields);
  return text;
}

std::string LoadDependencies(const ModelReferences& references) {
  std::string text;
  AppendDependencies(text, references);
  return text;
}

std::string SchemeText(const ModelPlan& plan,
                       const std::vector<entities::Field>& fields) {
  std::string text;
  text.reserve(SchemeTextRoom(plan, fields));
  AppendTemplate(
      text, kSchemeTemplate, plan.lowerName, plan.schemeType.importClause,
      utils::kModelsBindPath,
      [&plan](std::string& out) { AppendDependencies(out, plan.references); },
      plan.schemeType.name,
      [&fields](std::string& out) { AppendFields(out, fields); });
  return text;
}

std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields) {
  // The same fields go to the plan and to the text, so the loading lines match the scheme object.
  return SchemeText(PlanModel(structName, fields), fields);
}

void GenerateScheme(const ModelPlan& plan,
                    const std::vector<entities::Field>& fields,
                    NewFilesFolder& folder) {
  utils::Result<> written =
      WriteNewFile(folder, plan.schemeFileName, SchemeText(plan, fields));
  if (written) return;
  const utils::SystemError& failure = *written.error;
  std::string reason = utils::SystemErrorText(
      failure.operation, folder.path + "/" + plan.schemeFileName,
      failure.errnum);
  if (std::string_view(failure.operation) == "open")
    utils::Fatal("Failed to create file: " + reason);
  utils::Fatal("Failed to write to file: " + reason);
}

}  // namespace generation
