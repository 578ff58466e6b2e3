#pragma once
// Which lines of the models file declare a struct, and the name each
// declares. The listing, the scan's start line and the field rule all ask
// here, so a name listed is a name the scan finds.

#include <optional>
#include <string>
#include <string_view>

#include "utils/go_lexer.h"
#include "utils/line_reader.h"

namespace utils {

/// Whether `line`, trimmed, begins with "type " and has its first " struct"
/// at or after the end of that "type ". `type User struct {` and
/// `type  struct {` are declaration lines; `X int // type of struct` and
/// `// type Legacy struct` are not.
bool IsDeclarationLine(std::string_view line);

/// The struct name that `line` declares on its own: for a declaration line,
/// the text between its "type " and its first " struct", trimmed, when that
/// is not empty. `type Pair[K any] struct {` gives "Pair[K any]". The result
/// is a view into `line`.
std::optional<std::string_view> DeclaredStructName(std::string_view line);

/// Where a reading of the models file stands: the lexer at the start of the
/// next line, and whether that line is inside a `type ( ... )` group.
struct DeclarationState {
  GoLexer lexer;
  bool inGroup = false;
  std::string text;  // the last line read, when its comments were taken out
};

/// A declaration line, with its comments taken out, and the name it
/// declares; views into the reader's line or the state's text, valid until
/// either reads on.
struct Declaration {
  std::string_view line;
  std::string_view name;
  size_t afterStruct = 0;  // where the " struct" after the name ends
};

/// Reads `reader` on to the next line that declares a struct, of the lines
/// that begin at the top level (go_lexer.h), each read with its comments
/// taken out (WithoutComments); `state` is moved past it (its lexer to the
/// start of the line after it). Outside a group a line declares
/// DeclaredStructName, and a line that declares nothing and begins with
/// "type (" once trimmed opens a group: `type ( // the struct models` does.
/// Inside one, a line beginning with ")" closes it; any other line that
/// contains " struct" declares its text before the first " struct",
/// trimmed, when not empty (`User struct {` gives "User"). Nothing at the
/// end of the reading (see LineReader::Error).
std::optional<Declaration> NextDeclaration(LineReader& reader,
                                           DeclarationState& state);

/// The body of a struct declared on one line, as in
/// `type Point struct{ X, Y int }`: the text between the first "{" in code
/// after the declaration's " struct" and its matching "}", when both stand
/// on the line; nothing when the block goes on over the next lines.
std::optional<std::string_view> OneLineBody(const Declaration& declaration);

}  // namespace utils
