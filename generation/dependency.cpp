#include "generation/dependency.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "utils/unicode.h"

namespace generation {
namespace {

// A "data" entry whose first value names a model.
bool NamesModel(const entities::Metadata& entry) {
  return entry.Name == "data" && !entry.Values.empty() &&
         !entry.Values.front().empty();
}

std::vector<Dependency> CollectDependencies(
    const std::vector<entities::Field>& fields) {
  size_t references = 0;
  for (const entities::Field& field : fields)
    references += std::ranges::count_if(field.Medatada, NamesModel);
  std::vector<Dependency> dependencies;
  dependencies.reserve(references);
  for (const entities::Field& field : fields) {
    // The dearer type test only for a field that references a model.
    if (std::ranges::none_of(field.Medatada, NamesModel) ||
        entities::IsPrimitive(field.Type))
      continue;
    for (const entities::Metadata& entry : field.Medatada) {
      if (!NamesModel(entry)) continue;
      const std::string& name = entry.Values.front();
      dependencies.push_back({field.Name, name, utils::ToLower(name)});
    }
  }
  return dependencies;
}

std::string ClassStem(std::string_view modelName, std::string_view lowerName) {
  std::string capitalised = utils::Capitalize(modelName);
  // Without the prefix, the class stem and the lower-case name would be spelled the same.
  if (capitalised == lowerName) return "Model" + capitalised;
  return capitalised;
}

std::vector<ServiceImport> UniqueServiceImports(
    const std::vector<Dependency>& dependencies) {
  std::vector<ServiceImport> imports;
  // A search of `imports` for every reference would be quadratic.
  std::unordered_set<std::string> seen, stems;
  // Per clashing stem, the suffix to try first: those below it are taken,
  // and a stem once given stays taken.
  std::unordered_map<std::string, int> nextSuffix;
  for (const Dependency& dependency : dependencies) {
    // Names that differ only in case, such as "User" and "USER", share one import, whose stem
    // comes from the first met.
    if (!seen.insert(dependency.lowerName).second) continue;
    std::string stem =
        ClassStem(dependency.dependencyName, dependency.lowerName);
    if (stems.contains(stem)) {
      // try_emplace starts at 2 only on a stem's first clash; later ones resume from the stored
      // suffix.
      int& suffix = nextSuffix.try_emplace(stem, 2).first->second;
      while (stems.contains(stem + std::to_string(suffix))) ++suffix;
      stem += std::to_string(suffix);
    }
    // Suffixed stems are recorded too, so a model whose own stem equals one is treated as a clash.
    stems.insert(stem);
    imports.push_back({stem, dependency.lowerName});
  }
  return imports;
}

}  // namespace

ModelReferences PlanReferences(const std::vector<entities::Field>& fields) {
  ModelReferences references;
  references.dependencies = CollectDependencies(fields);
  references.services = UniqueServiceImports(references.dependencies);
  return references;
}

}  // namespace generation
