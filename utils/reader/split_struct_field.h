#pragma once
// One field declaration of a struct type, as the parser of type
// declarations reads it, made into field records.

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
  std::optional<std::string> tag;  // the tag's literal, quotes included
};

/// The type a field declaration embeds, with its tag's entries.
struct EmbeddedType {
  TypeName type;
  std::vector<entities::Metadata> metadata;
};

/// One field declaration made into records: a field for each of its names,
/// or the type it embeds; `error` holds the tag's syntax error instead,
/// when it has one.
struct SplitField {
  std::vector<entities::Field> fields;
  std::string_view error;
  std::optional<EmbeddedType> embedded;
};

/// The records of `decl`. Its tag (a raw string, or an interpreted one,
/// which is unquoted first) is read by the struct-tag grammar
/// (struct_tag.h), and each piece of the value of its first `ui` pair is a
/// tag entry. A tag left open, or a raw one over several lines, gives no
/// entries, and so does an interpreted one that is no valid literal. A name
/// that cannot name a field (IsFieldName: `__proto__`) gives no field.
SplitField SplitStructField(const FieldDecl& decl);

}  // namespace utils
