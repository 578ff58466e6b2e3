#include "generation/names.h"

#include "utils/go_identifier.h"
#include "utils/unicode.h"

namespace generation {

std::string ClassStem(std::string_view modelName) {
  std::string capitalised = utils::Capitalize(modelName);
  if (capitalised == utils::ToLower(modelName)) return "Model" + capitalised;
  return capitalised;
}

bool CanNameModel(std::string_view structName) {
  constexpr size_t kMaxFileNameBytes = 255;
  constexpr std::string_view kServiceSuffix = ".service.ts";
  constexpr std::string_view kSchemeSuffix = "Scheme.vue";
  return utils::IsGoIdentifier(structName) &&
         utils::ToLower(structName).size() + kServiceSuffix.size() <=
             kMaxFileNameBytes &&
         utils::Capitalize(structName).size() + kSchemeSuffix.size() <=
             kMaxFileNameBytes;
}

ModelType ModelTypeFor(const std::string& structName,
                       const std::set<std::string, std::less<>>& takenNames) {
  if (!takenNames.contains(structName)) return {structName, structName};
  std::string alias = structName + "Model";
  return {structName + " as " + alias, alias};
}

}  // namespace generation
