#pragma once
// A second, plain reading of a models file held in memory, to hold the real
// one against: lines are cut from the whole text at once instead of through
// the line reader's buffer, every line is lexed byte by byte from its start
// instead of a buffer at a time, declaration lines are recognised from their
// definition rather than by the listing's own search, and embedded types are
// expanded along every chain instead of a level at a time.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entities/field.h"

namespace fuzz {

/// Where a line begins: in code, or inside a block comment or raw string;
/// and the depth of the braces of code before it.
struct LineStart {
  bool inCode = true;
  bool inRaw = false;  // when not in code: inside a raw string, not a comment
  long depth = 0;
};

/// A struct a line declares: its name, and the body of its braces when they
/// open after its " struct" and close on the line.
struct Declared {
  std::string name;
  std::optional<std::string> body;
};

/// The models file as plain lines, each with where it begins and what it
/// declares, if anything.
struct ReferenceFile {
  std::vector<std::string_view> lines;  // views into the text read
  std::vector<LineStart> starts;        // one more: where the text ends
  std::vector<std::optional<Declared>> declared;
};

/// The lines of `text`: cut at each line feed, one carriage return before it
/// dropped, no empty line after a final line feed. Nothing when a line holds
/// more than 65,535 bytes before its line feed (a dropped carriage return
/// counts), which ends the real reading.
std::optional<ReferenceFile> ReadReference(std::string_view text);

/// Where each of `lines` begins, and after them where the text ends, by Go's
/// lexical structure: "//" comments to the end of the line, "/* */" comments
/// and backtick raw strings across lines, double-quoted strings and runes to
/// their closing quote or the end of the line (a backslash taking the next
/// byte along), and "{" and "}" counted only in code, never below 0.
std::vector<LineStart> ReferenceLineStarts(
    const std::vector<std::string_view>& lines);

/// `line` with Go's comments taken out, lexed from `start`: a "/* */"
/// comment that ends on the line and a "//" comment each become one blank,
/// one that does not end takes the rest of the line, and a line that begins
/// inside one is taken from after its "*/" (or is empty). Literals, a raw
/// string the line begins in included, are kept.
std::string ReferenceWithoutComments(std::string_view line,
                                     const LineStart& start);

/// What `lines` declare, of which only those that begin in code at depth 0
/// can, each read with its comments taken out. Outside a type group a line
/// declares when, trimmed, it begins with "type " and its first " struct"
/// does not begin before that ends: the text between them, trimmed, if not
/// empty; otherwise a trimmed "type (" opens a group. Inside a group a
/// trimmed ")" closes it, and another line with " struct" declares its
/// trimmed text before " struct". The body is the text between the first
/// "{" in code after that " struct" and its matching "}".
std::vector<std::optional<Declared>> ReferenceDeclarations(
    const std::vector<std::string_view>& lines,
    const std::vector<LineStart>& starts);

/// What a field line's words before its tag make of it: "Name|Type" for
/// each field (one per identifier other than "__proto__" in a list such as
/// `A, B string` or `A , B string`), or "embeds Type" for an embedded type
/// (a lone identifier of one byte included). The tag is not read, so a broken
/// one is not noticed here.
std::vector<std::string> ReferenceFieldWords(std::string_view trimmed);

/// Thrown, and left uncaught so that libFuzzer keeps the input, when
/// SplitStructField's names, types and embedded types are not
/// ReferenceFieldWords', or it ends a block where a plain reading does not
/// (or the other way round).
struct FieldWordsDiffer : std::exception {
  std::string line;
  explicit FieldWordsDiffer(std::string differing)
      : line(std::move(differing)) {}
  const char* what() const noexcept override { return line.c_str(); }
};

/// The struct listing of `file`.
std::vector<std::string> ReferenceListing(const ReferenceFile& file);

/// The fields of `structName` in `file`, by the block rules of
/// GetStructFields (a one-line body cut at its semicolons, or the lines
/// after the declaration with their comments taken out), embedded types
/// expanded. Field lines go through the real
/// SplitStructField, so a broken tag throws its Failure here as well (the
/// model's block first, then the blocks it embeds a level at a time, each
/// level in file order); their words are held against ReferenceFieldWords.
/// Ends as the real scan does when no line declares `structName` ("Failed
/// to find struct: ..."). Nothing when the chains of embedded types are too
/// many to walk.
std::optional<std::vector<entities::Field>> ReferenceFields(
    const ReferenceFile& file, std::string_view structName);

}  // namespace fuzz
