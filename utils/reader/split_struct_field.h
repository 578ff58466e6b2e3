#pragma once
// One field declaration of a struct type, as the parser of type
// declarations reads it, made into field records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"

namespace utils {

/// A type named by an embedded field or a declaration: `Base`, `gorm.Model`,
/// `Page[int]` (name "Page", argument "int"); a "*" before it is dropped.
struct TypeName {
  std::string name;
  std::vector<std::string> args;  // the type arguments, each as written
};

/// A field declaration as written: `A, B string "tag"`, `*Base`.
struct FieldDecl {
  std::vector<std::string> names;  // none for an embedded field
  std::string type;  // the whole type text (tokens, one blank between two
                     // that had space or a comment between them)
  std::optional<TypeName> embedded;
  /// The tag's literal, quotes included: a view of text that must live
  /// until the declaration is split.
  std::optional<std::string_view> tag;
};

/// The type a field declaration embeds, with its tag's entries.
struct EmbeddedType {
  TypeName type;
  std::vector<entities::Metadata> metadata;
  uint32_t at = 0;  // the number of the block's fields declared before it
};

/// The field declarations of a struct type made into records, in written
/// order: the fields of every declaration in one list, and the embedded
/// types, each with its place among them; `tagError` is the first tag
/// syntax error among them, which ends the run once the struct is used.
struct StructBlock {
  std::vector<entities::Field> fields;
  std::vector<EmbeddedType> embedded;
  std::string_view tagError;
  /// An expansion (embedded_fields.h) has met it and takes its fields.
  bool taken = false;
};

/// Adds the records of `decl` to `block`: a field for each of its names, or
/// the type it embeds; nothing but the error, when `block` has none yet,
/// when its tag is broken. The tag (a raw string, or an interpreted one,
/// which is unquoted first) is read by the struct-tag grammar
/// (struct_tag.h), and each piece of the value of its first `ui` pair is a
/// tag entry. A tag left open, or a raw one over several lines, gives no
/// entries, and so does an interpreted one that is no valid literal. A name
/// that cannot name a field (IsFieldName: `__proto__`) gives no field.
void SplitStructField(const FieldDecl& decl, StructBlock& block);

/// SplitStructField of a declaration of the one name `name` of type `type`,
/// or, when `name` is empty, of the embedded type named `type`; `tag` is the
/// tag's literal, or empty when there is none.
void SplitPlainField(std::string_view name, std::string_view type,
                     std::string_view tag, StructBlock& block);

}  // namespace utils
