#pragma once
// A second, plain reading of a models file held in memory, to hold the real
// one against: lines are cut from the whole text at once instead of through
// the line reader's buffer, and declaration lines are recognised from their
// definition rather than by the listing's own search.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entities/field.h"

namespace fuzz {

/// The models file as plain lines, each with the name it declares, if any.
struct ReferenceFile {
  std::vector<std::string_view> lines;  // views into the text read
  std::vector<std::optional<std::string_view>> declared;
};

/// The lines of `text`: cut at each line feed, one carriage return before it
/// dropped, no empty line after a final line feed. Nothing when a line holds
/// more than 65,535 bytes before its line feed (a dropped carriage return
/// counts), which ends the real reading.
std::optional<ReferenceFile> ReadReference(std::string_view text);

/// The name that `line` declares on its own: the text between its first
/// "type " and its first " struct", trimmed and not empty, where the second
/// does not begin before the first ends and the trimmed line is no "//"
/// comment.
std::optional<std::string_view> ReferenceDeclaredName(std::string_view line);

/// The names of the lines of `lines`, type groups read in: a line that
/// declares nothing on its own and begins with "type (" once trimmed opens a
/// group; in it, at a balance of 0 (braces of the group's lines, clamped at
/// 0), ")" closes it and a line with " struct" that is no "//" comment
/// declares its trimmed text before " struct".
std::vector<std::optional<std::string_view>> ReferenceDeclarations(
    const std::vector<std::string_view>& lines);

/// The fields that a field line gives by the words before its tag: one per
/// name of a list such as `A, B string`, each "Name|Type". The tag is not
/// read, so a broken one is not noticed here.
std::vector<std::string> ReferenceFieldWords(std::string_view trimmed);

/// Thrown, and left uncaught so that libFuzzer keeps the input, when
/// SplitStructField's names and types are not ReferenceFieldWords'.
struct FieldWordsDiffer : std::exception {
  std::string line;
  explicit FieldWordsDiffer(std::string line) : line(std::move(line)) {}
  const char* what() const noexcept override { return line.c_str(); }
};

/// The struct listing of `file`.
std::vector<std::string> ReferenceListing(const ReferenceFile& file);

/// The fields of `structName`'s block in `file`, by the block rules of
/// GetStructFields. Field lines go through the real SplitStructField, so a
/// broken tag throws its Failure here as well; their names and types are
/// held against ReferenceFieldWords. Ends as the real scan does when no
/// line declares `structName` ("Failed to find struct: ...").
std::vector<entities::Field> ReferenceFields(const ReferenceFile& file,
                                             std::string_view structName);

}  // namespace fuzz
