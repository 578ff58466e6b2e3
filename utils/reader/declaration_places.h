#pragma once
// Where the listing saw each declaration, so that a scan starts at a
// struct's declaration instead of the file's first line.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "utils/reader/get_structs_list.h"

namespace utils {

/// Names and the place of the first declaration of each: one flat table
/// with open addressing, over views of names that must outlive it, so that
/// a chain of thousands of structs looks each up without a string copied
/// or a node allocated. The table holds only each name's hash and where its
/// entry is, eight bytes a slot, so that probing and growing touch little
/// memory; the entries stand in a list of their own.
class FirstPlaces {
 public:
  /// Room for `names` without growing.
  void Reserve(size_t names);
  /// Keeps `place` for `name` unless the table has the name already, and
  /// then keeps the lower of the two when `lower`. Whether the name is new.
  bool Add(std::string_view name, uint64_t place = 0, bool lower = false);
  std::optional<uint64_t> Find(std::string_view name) const;
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string_view name;
    uint64_t place;
  };
  struct Slot {
    uint32_t hash = 0;   // of the name
    uint32_t entry = 0;  // its index in entries_ plus one; 0: a free slot
  };
  // The slot of `name`, or the free one where it would go.
  size_t SlotOf(std::string_view name, uint32_t hash) const;
  void Grow(size_t slots);

  std::vector<Entry> entries_;  // in the order added
  std::vector<Slot> slots_;     // a power of two, at most half full
};

/// Numbers by places in the file: one flat table with open addressing,
/// which allocates only as it grows.
class PlaceNumbers {
 public:
  /// Keeps `value` for `place` unless the table has the place already.
  void Add(uint64_t place, uint32_t value);
  std::optional<uint32_t> Find(uint64_t place) const;

 private:
  static constexpr uint64_t kFree = UINT64_MAX;  // no file is that long
  struct Slot {
    uint64_t key = kFree;
    uint32_t value = 0;
  };
  size_t SlotOf(uint64_t key) const;

  std::vector<Slot> slots_;  // a power of two, at most half full
  size_t count_ = 0;
};

struct DeclarationIndex {
  FirstPlaces byListedName;  // the models, by the name the listing gives
  FirstPlaces byIdentifier;  // every declaration a struct may embed
};

/// The first places of the names in `listing`, which must outlive the
/// index.
DeclarationIndex IndexDeclarations(const StructListing& listing);

}  // namespace utils
