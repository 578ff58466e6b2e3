#pragma once
// A second, plain reading of a models file held in memory, to hold the real
// one against: lines are cut from the whole text at once instead of through
// the line reader's buffer, and declaration lines are recognised from their
// definition rather than by the listing's own search.

#include <optional>
#include <string>
#include <string_view>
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

/// The name that `line` declares: the text between its first "type " and
/// its first " struct", trimmed and not empty, where the second does not
/// begin before the first ends and the trimmed line is no "//" comment.
std::optional<std::string_view> ReferenceDeclaredName(std::string_view line);

/// The struct listing of `file`.
std::vector<std::string> ReferenceListing(const ReferenceFile& file);

/// The fields of `structName`'s block in `file`, by the block rules of
/// GetStructFields. Field lines go through the real SplitStructField, so a
/// broken tag throws its Failure here as well.
std::vector<entities::Field> ReferenceFields(const ReferenceFile& file,
                                             std::string_view structName);

}  // namespace fuzz
