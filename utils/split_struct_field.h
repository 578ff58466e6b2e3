#pragma once
// The parsing of one line of a struct block into a field record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"

namespace utils {

inline constexpr std::string_view kEndOfStructField =
    "unexpected end of struct field";

/// The type a field line embeds: `gorm.Model`, `*Base // base`.
struct EmbeddedType {
  std::string name;                          // without its "*"
  std::vector<entities::Metadata> metadata;  // the line's tag entries
};

/// One of four outcomes: no field and no error (the line is no field), no
/// field and error == kEndOfStructField (the line ends the block), one
/// field for each name the line holds, or an embedded type.
struct SplitField {
  std::vector<entities::Field> fields;
  std::string_view error;
  std::optional<EmbeddedType> embedded;
};

/// Parses `field`, a trimmed line of a struct block:
/// - a declaration line (IsDeclarationLine) is no field;
/// - a line shorter than 2 bytes ends the block, unless it is an identifier,
///   which embeds that type (`T`);
/// - otherwise the text before the first backtick gives the name and type
///   (its first two words, cut at blanks and tabs), and the tag between the
///   first two backticks gives one entry per piece of the value of its first
///   `ui` pair. Text after the tag is ignored, and so is a lone backtick. A
///   "//" before the first backtick makes the line one without a tag
///   (`Kind string // not `Unknown``).
/// - One word, or one word and a second beginning with "//", embeds a type
///   when the word is an optional "*" and a Go identifier (IsGoIdentifier)
///   or two joined by "." (`gorm.Model`); otherwise it is no field.
/// - When the first word holds "," or the second begins with one, the names
///   are the words up to and including the first that neither ends in ","
///   nor is followed by a word beginning with ",", joined and cut at ",",
///   empty pieces dropped, and the type is the word after them: `A, B string`
///   and `A , B string` give A and B, both string, with the same entries. No
///   type word, or one beginning with "//", is no field.
/// - A name that is no field name (IsFieldName: `[x] string`, `} //`,
///   `__proto__ int`) gives no field, and is dropped from a list of names.
/// A tag that breaks the struct-tag grammar ends the run (Fatal "failed to
/// parse struct tag: <reason>"), whatever the words before it.
SplitField SplitStructField(std::string_view field);

}  // namespace utils
