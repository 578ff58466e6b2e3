#pragma once
// Which lines of the models file declare a struct, and the name each
// declares. The listing, the scan's start line and the field rule all ask
// here, so a name listed is a name the scan finds.

#include <cstdint>
#include <optional>
#include <string_view>

#include "utils/line_reader.h"

namespace utils {

/// "{" minus "}" in `line`: how far it opens (or closes) struct bodies.
int64_t BraceBalance(std::string_view line);

/// The struct name that `line` declares on its own, or nothing when it is no
/// declaration line. A declaration line contains "type " and " struct", does
/// not begin with "//" once trimmed, and has its first " struct" at or after
/// the end of its first "type "; the name is the text between the two,
/// trimmed, and must not be empty. `type Pair[K any] struct {` gives
/// "Pair[K any]"; `Kind struct{} // a type of kind` gives nothing. The result
/// is a view into `line`.
std::optional<std::string_view> DeclaredStructName(std::string_view line);

/// Where a reading stands with respect to `type ( ... )` groups.
struct TypeGroup {
  bool open = false;
  int64_t balance = 0;  // "{" minus "}" of the group's lines, never below 0
};

/// The struct name that `line`, the next line of the file, declares, and
/// `group` moved past it. Outside a group: DeclaredStructName; a line that
/// declares nothing and begins with "type (" once trimmed opens a group (its
/// own braces uncounted). Inside one, at balance 0: a line beginning with ")"
/// closes it; any other line that contains " struct" and does not begin with
/// "//" declares its text before the first " struct", trimmed, when not
/// empty (`User struct {` gives "User"). Lines at a balance above 0 (struct
/// bodies) declare nothing.
std::optional<std::string_view> NextDeclaredName(std::string_view line,
                                                 TypeGroup& group);

/// A declaration line and the name it declares.
struct Declaration {
  std::string_view line;
  std::string_view name;
};

/// Reads `reader` on to the next line that declares a struct, by
/// NextDeclaredName with `group`; nothing at the end of the reading (see
/// LineReader::Error). Lines that cannot matter are passed over unseen.
std::optional<Declaration> NextDeclaration(LineReader& reader,
                                           TypeGroup& group);

}  // namespace utils
