/*
 * Maps names to places; try_emplace leaves an existing key alone, so a repeated name keeps its
 * first place.
 */
#include "utils/declaration_places.h"

namespace utils {

FirstDeclarations IndexFirstDeclarations(
    const std::vector<std::string>& names,
    const std::vector<DeclarationPlace>& places) {
  FirstDeclarations first;
  first.reserve(names.size());
  for (size_t i = 0; i < names.size() && i < places.size(); ++i)
    first.try_emplace(names[i], places[i]);
  return first;
}

}  // namespace utils
