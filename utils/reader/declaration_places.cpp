#include "utils/reader/declaration_places.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace utils {

void FirstPlaces::Reserve(size_t names) {
  size_t size = std::bit_ceil(std::max<size_t>(16, names * 2));
  if (size <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(size, Slot{});
  for (const Slot& slot : old)
    if (slot.used) slots_[SlotOf(slot.name)] = slot;
}

size_t FirstPlaces::SlotOf(std::string_view name) const {
  size_t mask = slots_.size() - 1;
  size_t at = std::hash<std::string_view>{}(name)&mask;
  while (slots_[at].used && slots_[at].name != name) at = (at + 1) & mask;
  return at;
}

bool FirstPlaces::Add(std::string_view name, uint64_t place, bool lower) {
  if ((count_ + 1) * 2 > slots_.size()) Reserve(count_ + 1);
  Slot& slot = slots_[SlotOf(name)];
  if (slot.used) {
    if (lower && place < slot.place) slot.place = place;
    return false;
  }
  slot = {name, place, true};
  ++count_;
  return true;
}

std::optional<uint64_t> FirstPlaces::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotOf(name)];
  if (!slot.used) return std::nullopt;
  return slot.place;
}

size_t NumberTable::SlotOf(uint64_t key) const {
  size_t mask = slots_.size() - 1;
  size_t at =
      static_cast<size_t>((key ^ key >> 29) * 0x9E3779B97F4A7C15u >> 32) & mask;
  while (slots_[at].used && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

bool NumberTable::Add(uint64_t key, size_t value) {
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.used) slots_[SlotOf(slot.key)] = slot;
  }
  Slot& slot = slots_[SlotOf(key)];
  if (slot.used) return false;
  slot = {key, value, true};
  ++count_;
  return true;
}

std::optional<size_t> NumberTable::Find(uint64_t key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotOf(key)];
  if (!slot.used) return std::nullopt;
  return slot.value;
}

DeclarationIndex IndexDeclarations(const StructListing& listing) {
  DeclarationIndex index;
  index.byListedName.Reserve(listing.names.size());
  index.byIdentifier.Reserve(listing.names.size() + listing.otherNames.size());
  for (size_t i = 0; i < listing.names.size(); ++i)
    index.byListedName.Add(listing.names[i], listing.places[i]);
  // A struct whose identifier is not its listed name stands in both lists
  // at one place, both in file order; an identifier's first declaration is
  // the earlier of the two lists'.
  size_t other = 0;
  for (size_t i = 0; i < listing.names.size(); ++i) {
    while (other < listing.otherPlaces.size() &&
           listing.otherPlaces[other] < listing.places[i])
      ++other;
    if (other < listing.otherPlaces.size() &&
        listing.otherPlaces[other] == listing.places[i])
      continue;
    index.byIdentifier.Add(listing.names[i], listing.places[i]);
  }
  for (size_t i = 0; i < listing.otherNames.size(); ++i)
    index.byIdentifier.Add(listing.otherNames[i], listing.otherPlaces[i], true);
  return index;
}

}  // namespace utils
