/*
 * Stops a run before unusable names reach paths or code, checking the model's own name first and
 * then those it references, and reporting the first one refused.
 */
#include "generation/names.h"

#include <string_view>

#include "generation/dependency.h"
#include "utils/failure.h"
#include "utils/go_identifier.h"
#include "utils/shown_name.h"

namespace generation {
namespace {

[[noreturn]] void FailInvalidName(std::string_view name) {
  utils::Fatal("Invalid model name: " + utils::ShownName(name));
}

}  // namespace

bool CanNameModel(const ModelPlan& plan) {
  constexpr size_t kMaxFileNameBytes = 255;
  // Both lengths are tested because case mapping can change the byte count, so neither file name
  // bounds the other.
  return utils::IsGoIdentifier(plan.structName) &&
         plan.serviceFileName.size() <= kMaxFileNameBytes &&
         plan.schemeFileName.size() <= kMaxFileNameBytes;
}

void CheckNames(const ModelPlan& plan) {
  if (!CanNameModel(plan)) FailInvalidName(plan.structName);
  for (const Dependency& dependency : plan.references.dependencies)
    if (!utils::IsGoIdentifier(dependency.dependencyName))
      FailInvalidName(dependency.dependencyName);
}

}  // namespace generation
