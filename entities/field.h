#pragma once
// The record of one field line of a model, the table of primitive types, and
// the rendering of a field as its descriptor in the scheme object.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entities/metadata.h"

namespace entities {

struct Field {
  std::string Name;  // first word of the field line, as written
  std::string Type;  // the whole type text, as written (never lowered)
  Entries Medatada;  // ui tag entries in written order

  /// The field descriptor: "{\n", the entry lines, the list mark, the type
  /// clause and "\n}" (no line break after the brace).
  std::string Generate() const;
  /// The field descriptor appended to `out`.
  void Generate(std::string& out) const;

  /// The type clause: the primitive form when the lower-cased Type is a key of
  /// PRIMITIVE_TYPES, the nested form otherwise.
  std::string GenerateType() const;
  /// The type clause appended to `out`.
  void GenerateType(std::string& out) const;
};

/// Hashes a type word as a string or a view of one, so that a look-up needs
/// no string of its own.
struct TypeWordHash {
  using is_transparent = void;
  size_t operator()(std::string_view word) const {
    return std::hash<std::string_view>{}(word);
  }
};

/// Lower-case type word -> scheme primitive name ("bool" -> "boolean").
/// Filled at start, read-only afterwards.
extern const std::unordered_map<std::string, std::string, TypeWordHash,
                                std::equal_to<>>
    PRIMITIVE_TYPES;

/// The scheme primitive name of the field type `type` (its lower case looked
/// up in PRIMITIVE_TYPES: "Int64" gives "number"), or nullptr when it is a
/// nested type. Allocates nothing.
const std::string* PrimitiveName(std::string_view type);

/// Whether the field type `type` renders as a primitive (PrimitiveName).
bool IsPrimitive(std::string_view type);

}  // namespace entities
