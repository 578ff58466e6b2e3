#pragma once
// The parsing of one line of a struct block into a field record.

#include <optional>
#include <string_view>

#include "entities/field.h"

namespace utils {

inline constexpr std::string_view kEndOfStructField =
    "unexpected end of struct field";

/// One of three outcomes: no field and no error (the line is no field), no
/// field and Error == kEndOfStructField (the line ends the block), or a field.
struct SplitField {
  std::optional<entities::Field> Field;
  std::string_view Error;
};

/// Parses `field`, a trimmed line of a struct block:
/// - a declaration line (it contains "type " and " struct") is no field;
/// - a line shorter than 2 bytes ends the block;
/// - otherwise the text before the first backtick gives the name and type
///   (its first two words; fewer than two words is no field), and the tag
///   between the first two backticks gives one entry per piece of the value
///   of its first `ui` pair. Text after the tag is ignored, and so is a lone
///   backtick.
/// A tag that breaks the struct-tag grammar ends the run (Fatal "failed to
/// parse struct tag: <reason>"), whatever the words before it.
SplitField SplitStructField(std::string_view field);

}  // namespace utils
