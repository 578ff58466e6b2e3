/*
 * Decides whether a plan can become files, measuring both file names because either can be the
 * longer in bytes.
 */
#include "generation/names.h"

#include "utils/go_identifier.h"

namespace generation {

bool CanNameModel(const ModelPlan& plan) {
  constexpr size_t kMaxFileNameBytes = 255;
  return utils::IsGoIdentifier(plan.structName) &&
         plan.serviceFileName.size() <= kMaxFileNameBytes &&
         plan.schemeFileName.size() <= kMaxFileNameBytes;
}

}  // namespace generation
