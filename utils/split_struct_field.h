#pragma once
// The parsing of one line of a struct block into a field record.

#include <string_view>
#include <vector>

#include "entities/field.h"

namespace utils {

inline constexpr std::string_view kEndOfStructField =
    "unexpected end of struct field";

/// One of three outcomes: no field and no error (the line is no field), no
/// field and Error == kEndOfStructField (the line ends the block), or one
/// field for each name the line holds.
struct SplitField {
  std::vector<entities::Field> Fields;
  std::string_view Error;
};

/// Parses `field`, a trimmed line of a struct block:
/// - a declaration line (DeclaredStructName) is no field;
/// - a line shorter than 2 bytes ends the block;
/// - otherwise the text before the first backtick gives the name and type
///   (its first two words; fewer than two words is no field), and the tag
///   between the first two backticks gives one entry per piece of the value
///   of its first `ui` pair. Text after the tag is ignored, and so is a lone
///   backtick. A "//" before the first backtick makes the line one without
///   a tag (`Kind string // not `Unknown``).
/// - When the first word holds ",", the names are the words up to and
///   including the first that does not end in ",", joined and cut at ",",
///   empty pieces dropped, and the type is the word after them: `A, B string`
///   gives A and B, both string, with the same entries. No type word, or one
///   beginning with "//", is no field.
/// A tag that breaks the struct-tag grammar ends the run (Fatal "failed to
/// parse struct tag: <reason>"), whatever the words before it.
SplitField SplitStructField(std::string_view field);

}  // namespace utils
