#include "generation/names.h"

#include "utils/unicode.h"

namespace generation {

std::string ClassStem(std::string_view modelName) {
  std::string capitalised = utils::Capitalize(modelName);
  if (capitalised == utils::ToLower(modelName)) return "Model" + capitalised;
  return capitalised;
}

bool IsSafeFolderName(std::string_view lowerName) {
  return lowerName.find('/') == std::string_view::npos &&
         lowerName.find('\0') == std::string_view::npos && lowerName != "." &&
         lowerName != "..";
}

ModelType ModelTypeFor(const std::string& structName,
                       const std::set<std::string, std::less<>>& takenNames) {
  if (!takenNames.contains(structName)) return {structName, structName};
  std::string alias = structName + "Model";
  return {structName + " as " + alias, alias};
}

}  // namespace generation
