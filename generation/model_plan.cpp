/*
 * Derives from one struct name and its fields the names and import clauses that the file writers
 * later read. Names come first, then the referenced services, and last the scheme's model type,
 * because whether it needs an alias depends on those services. The two predicates answer that
 * question for each generated file separately, so a model can be aliased in one and not in the
 * other.
 */
#include "generation/model_plan.h"

#include <set>

#include "utils/imports.h"
#include "utils/unicode.h"

namespace generation {
namespace {

// The names that kServiceTemplate imports.
bool ServiceBinds(std::string_view name) {
  static const std::set<std::string_view> kBound = {
      "GetAll", "Create", "Delete", "GetById", "Update", "Count", "IService"};
  return kBound.contains(name);
}

// The names that kSchemeTemplate imports and declares, and those of the
// dependency block.
bool SchemeBinds(std::string_view name,
                 const std::vector<ServiceImport>& services) {
  static const std::set<std::string_view> kBound = {
      "Table",   "S",      "Scheme",      "onMounted",       "reactive",
      "service", "scheme", "getDefaults", "getDefaultValues"};
  if (kBound.contains(name)) return true;
  constexpr std::string_view kSuffix = "Service";
  if (!name.ends_with(kSuffix)) return false;
  std::string_view stem = name.substr(0, name.size() - kSuffix.size());
  // Each service adds two names to the scheme file: stem User with lower name user takes both
  // UserService and userService, so a model called either one needs the alias.
  for (const ServiceImport& service : services)
    if (service.classStem == stem || service.lowerName == stem) return true;
  return false;
}

std::string Joined(std::string_view head, std::string_view tail) {
  std::string text;
  text.reserve(head.size() + tail.size());
  (text += head) += tail;
  return text;
}

}  // namespace

ModelPlan PlanModel(std::string_view structName,
                    const std::vector<entities::Field>& fields) {
  ModelPlan plan;
  plan.structName = structName;
  plan.lowerName = utils::ToLower(structName);
  plan.capitalisedName = utils::Capitalize(structName);
  plan.folderName = plan.lowerName;
  plan.serviceFileName = Joined(plan.lowerName, ".service.ts");
  plan.schemeFileName = Joined(plan.capitalisedName, "Scheme.vue");
  plan.serviceBindPath = utils::GetServiceBindPath(structName);
  plan.serviceType = ModelTypeFor(structName, ServiceBinds(structName));
  // The class is the struct name plus "Service", so only "I" produces IService and clashes with
  // the imported interface.
  plan.serviceInterfaceAliased = structName == "I";
  // Must precede schemeType below, which reads these services; with an empty list a clash would go
  // unnoticed.
  plan.references = PlanReferences(fields);
  plan.schemeType = ModelTypeFor(
      structName, SchemeBinds(structName, plan.references.services));
  return plan;
}

}  // namespace generation
