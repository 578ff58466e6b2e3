#pragma once
// Go's lexical structure, as far as the reader needs it: where each line of
// the models file begins (in code, inside a block comment or inside a raw
// string) and how deep in braces.
//
// A line is lexed from the state at its start. In code, "//" makes the rest
// of the line a comment, "/*" starts a block comment that "*/" ends, a
// backtick starts a raw string that the next backtick ends, and a double
// quote or a single quote starts an interpreted string or a rune that ends
// at the next one of its kind or at the end of the line, a backslash taking
// the byte after it with it. Block comments and raw strings run on over line
// ends; nothing else does. Only "{" and "}" in code change the depth, and
// the depth never falls below 0.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

struct GoLexer {
  enum class Mode : uint8_t { kCode, kBlockComment, kRawString };
  Mode mode = Mode::kCode;
  int64_t depth = 0;

  /// Whether a line that begins in this state is at the top level: in code,
  /// outside every brace.
  bool AtTopLevel() const { return mode == Mode::kCode && depth == 0; }

  bool operator==(const GoLexer&) const = default;
};

/// Moves `lexer` from the start of `line` (its bytes, without the line
/// feed) to the start of the next line.
void LexLine(GoLexer& lexer, std::string_view line);

/// Moves `lexer` over the whole lines of `lines`, each ended by a line feed,
/// up to the first of them that begins at the top level, and returns that
/// line's offset in `lines` (0 when the first one does); lines.size() when
/// none does, with `lexer` then at the end of `lines`.
size_t LexToTopLevelLine(GoLexer& lexer, std::string_view lines);

/// `line` with its comments taken out, lexed from `start`, the mode at its
/// start: a block comment that ends on the line and a "//" comment each
/// become one blank, a block comment that does not end on it takes the rest
/// of the line, and a line that begins inside one is taken from after its
/// "*/" (nothing is left when it holds none). A line that begins inside a
/// raw string keeps that string's text. `line` itself when it holds no
/// comment, otherwise a view into `scratch`.
std::string_view WithoutComments(std::string_view line, GoLexer::Mode start,
                                 std::string& scratch);

/// The text between the first "{" in code at or after `from` in `line`, a
/// line that begins in code, and its matching "}"; nothing when either is
/// not on the line.
std::optional<std::string_view> BracedText(std::string_view line, size_t from);

/// `code`, text that begins in code and ends there, cut at each ";" in code
/// outside braces: `A int; B struct{ C int; D int }` gives `A int` and
/// ` B struct{ C int; D int }`.
std::vector<std::string_view> CutAtSemicolons(std::string_view code);

}  // namespace utils
