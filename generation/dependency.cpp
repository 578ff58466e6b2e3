/*
 * Finds which models a model's fields refer to, then plans one service import for each distinct
 * model. PlanReferences derives the imports from the collected dependencies, so both lists follow
 * field order and repeated references stay in the first list only.
 */
#include "generation/dependency.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "utils/unicode.h"

namespace generation {
namespace {

std::vector<Dependency> CollectDependencies(
    const std::vector<entities::Field>& fields) {
  std::vector<Dependency> dependencies;
  for (const entities::Field& field : fields) {
    // A primitive field gives no dependency, even with a "data" entry. Other fields give one for
    // each such entry, taken from its first value.
    if (entities::IsPrimitive(field.Type)) continue;
    for (const entities::Metadata& entry : field.Medatada) {
      if (entry.Name != "data" || entry.Values.empty() ||
          entry.Values.front().empty())
        continue;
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
