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
#include <string_view>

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

}  // namespace utils
