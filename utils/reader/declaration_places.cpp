#include "utils/reader/declaration_places.h"

namespace utils {

DeclarationIndex IndexDeclarations(const StructListing& listing) {
  DeclarationIndex index;
  index.byListedName.reserve(listing.names.size());
  index.byIdentifier.reserve(listing.names.size() + listing.otherNames.size());
  for (size_t i = 0; i < listing.names.size(); ++i)
    index.byListedName.try_emplace(listing.names[i], listing.places[i]);
  // An identifier's first declaration is the earlier of the two lists'.
  auto offer = [&](const std::string& name, uint64_t place) {
    auto [found, added] = index.byIdentifier.try_emplace(name, place);
    if (!added && place < found->second) found->second = place;
  };
  // A struct whose identifier is not its listed name stands in both lists
  // at one place, both in file order.
  size_t other = 0;
  for (size_t i = 0; i < listing.names.size(); ++i) {
    while (other < listing.otherPlaces.size() &&
           listing.otherPlaces[other] < listing.places[i])
      ++other;
    if (other < listing.otherPlaces.size() &&
        listing.otherPlaces[other] == listing.places[i])
      continue;
    offer(listing.names[i], listing.places[i]);
  }
  for (size_t i = 0; i < listing.otherNames.size(); ++i)
    offer(listing.otherNames[i], listing.otherPlaces[i]);
  return index;
}

}  // namespace utils
