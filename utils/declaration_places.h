#pragma once
// Where the declaration lines of the models file begin, so that a scan can
// start at a struct's block instead of the file's first line.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace utils {

/// The byte offset at which a declaration line begins (at the top level of
/// the lexer, as every declaration line does), and whether it stands in a
/// `type ( ... )` group.
struct DeclarationPlace {
  uint64_t offset = 0;
  bool inGroup = false;
};

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

/// By struct name: the place of its first declaration line.
using FirstDeclarations = std::unordered_map<std::string, DeclarationPlace,
                                             NameHash, std::equal_to<>>;

/// The first places of `names`, where places[i] is that of names[i].
FirstDeclarations IndexFirstDeclarations(
    const std::vector<std::string>& names,
    const std::vector<DeclarationPlace>& places);

}  // namespace utils
