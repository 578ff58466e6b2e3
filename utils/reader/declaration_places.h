#pragma once
// Where the listing saw each declaration, so that a scan starts at a
// struct's spec instead of the file's first line.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "utils/reader/get_structs_list.h"

namespace utils {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

/// By name: the offset of its first declaration's identifier.
using FirstPlaces =
    std::unordered_map<std::string, uint64_t, NameHash, std::equal_to<>>;

struct DeclarationIndex {
  FirstPlaces byListedName;  // the models, by the name the listing gives
  FirstPlaces byIdentifier;  // every spec a struct may embed
};

/// The first places of the names in `listing`.
DeclarationIndex IndexDeclarations(const StructListing& listing);

}  // namespace utils
