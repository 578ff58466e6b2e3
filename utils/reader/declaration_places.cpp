/*
 * Hash tables that map a name or a file offset to a number, and the pass that fills two of them
 * from a listing. Both tables probe linearly: SlotOf stops at the match or at the first free slot,
 * and Add and Find both rely on it. Add grows the table before it probes, so a free slot is left
 * to end each search. Find answers an empty table itself, since SlotOf needs at least one slot.
 */
#include "utils/reader/declaration_places.h"

#include <algorithm>
#include <bit>

namespace utils {

namespace {

// FNV-1a, inline: names are short, and a call per look-up would cost more
// than the hashing.
uint32_t HashOf(std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (char c : name)
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return static_cast<uint32_t>(hash ^ hash >> 32);
}

}  // namespace

void FirstPlaces::Grow(size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  size_t mask = slots - 1;
  for (const Slot& slot : old) {
    // Names in the table are distinct, so the stored hash alone finds a free slot and no name is
    // compared.
    if (slot.entry == 0) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].entry != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void FirstPlaces::Reserve(size_t names) {
  entries_.reserve(names);
  // Twice the names keeps the table half full at most: 5000 names ask for 10000 slots and get
  // 16384.
  size_t size = std::bit_ceil(std::max<size_t>(16, names * 2));
  if (size > slots_.size()) Grow(size);
}

size_t FirstPlaces::SlotOf(std::string_view name, uint32_t hash) const {
  size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].entry != 0 && (slots_[at].hash != hash ||
                                   entries_[slots_[at].entry - 1].name != name))
    at = (at + 1) & mask;
  return at;
}

bool FirstPlaces::Add(std::string_view name, uint64_t place, bool lower) {
  // With 16 slots the eighth name still fits; the ninth doubles them to 32. This comes before the
  // slot reference is taken, as Grow replaces the vector.
  if ((entries_.size() + 1) * 2 > slots_.size())
    Grow(std::max<size_t>(16, slots_.size() * 2));
  uint32_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.entry != 0) {
    uint64_t& kept = entries_[slot.entry - 1].place;
    if (lower && place < kept) kept = place;
    return false;
  }
  entries_.push_back({name, place});
  slot = {hash, static_cast<uint32_t>(entries_.size())};
  return true;
}

std::optional<uint64_t> FirstPlaces::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotOf(name, HashOf(name))];
  if (slot.entry == 0) return std::nullopt;
  return entries_[slot.entry - 1].place;
}

size_t PlaceNumbers::SlotOf(uint64_t key) const {
  size_t mask = slots_.size() - 1;
  // Places 65536 apart share their low 16 bits, so the slot comes from the upper half of a
  // product.
  auto at = static_cast<size_t>((key ^ key >> 29) * 0x9E3779B97F4A7C15u >> 32);
  while (slots_[at & mask].key != kFree && slots_[at & mask].key != key) ++at;
  return at & mask;
}

void PlaceNumbers::Add(uint64_t place, uint32_t value) {
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.key != kFree) slots_[SlotOf(slot.key)] = slot;
  }
  Slot& slot = slots_[SlotOf(place)];
  if (slot.key != kFree) return;
  slot = {place, value};
  ++count_;
}

std::optional<uint32_t> PlaceNumbers::Find(uint64_t place) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotOf(place)];
  if (slot.key == kFree) return std::nullopt;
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
  // Both lists must ascend, as `other` only moves forward. With names at 10 and 50 and another
  // name at 50, only the first is added here.
  for (size_t i = 0; i < listing.names.size(); ++i) {
    while (other < listing.otherPlaces.size() &&
           listing.otherPlaces[other] < listing.places[i])
      ++other;
    if (other < listing.otherPlaces.size() &&
        listing.otherPlaces[other] == listing.places[i])
      continue;
    index.byIdentifier.Add(listing.names[i], listing.places[i]);
  }
  // These come second, so a lower place must replace the kept one: 20 here beats 90 from above.
  for (size_t i = 0; i < listing.otherNames.size(); ++i)
    index.byIdentifier.Add(listing.otherNames[i], listing.otherPlaces[i], true);
  return index;
}

}  // namespace utils
