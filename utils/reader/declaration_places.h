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
/// or a node allocated.
class FirstPlaces {
 public:
  /// Room for `names` without growing.
  void Reserve(size_t names);
  /// Keeps `place` for `name` unless the table has the name already, and
  /// then keeps the lower of the two when `lower`.
  void Add(std::string_view name, uint64_t place, bool lower = false);
  std::optional<uint64_t> Find(std::string_view name) const;
  size_t Size() const { return count_; }

 private:
  struct Slot {
    std::string_view name;
    uint64_t place = 0;
    bool used = false;
  };
  size_t SlotOf(std::string_view name) const;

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
