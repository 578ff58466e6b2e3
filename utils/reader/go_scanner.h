#pragma once
// Go's lexical structure, as far as the reader needs it, in one place: a
// text of whole lines cut into spans of code, comments, interpreted
// strings, runes and raw strings, each with the brace depth at its start.
//
// In code, "//" makes the rest of the line a comment, "/*" starts a block
// comment that "*/" ends, a backtick starts a raw string that the next
// backtick ends, and a double quote or a single quote starts an interpreted
// string or a rune that ends at the next one of its kind or, unclosed, at
// the end of the line, a backslash taking the byte after it with it. Block
// comments and raw strings run on over line ends and over texts (the state
// carries them); nothing else does. Only "{" and "}" in code change the
// depth, which never falls below 0; a code span ends just after each.
//
// The text is looked at a block of 64 bytes at a time (byte_classes.h): a
// search costs the bytes that matter, not every byte.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utils/reader/byte_classes.h"

namespace utils {

struct ScanState {
  enum class Mode : uint8_t { kCode, kBlockComment, kRawString };
  Mode mode = Mode::kCode;
  int64_t depth = 0;

  bool operator==(const ScanState&) const = default;
};

enum class SpanKind : uint8_t { kCode, kComment, kString, kRune, kRawString };

struct Span {
  SpanKind kind = SpanKind::kCode;
  size_t begin = 0, end = 0;  // offsets into the text scanned
  int64_t depth = 0;          // the brace depth at `begin`
  /// A comment or literal that goes on past `end`: a block comment or raw
  /// string into the next text, a string or rune left open at a line end.
  bool open = false;
};

class GoScanner {
 public:
  /// Scans `text` from `from` on, from `state`, which the scanner moves
  /// along and which must outlive it.
  GoScanner(std::string_view text, ScanState& state, size_t from = 0);

  /// The next span, or false at the end of the text.
  bool Next(Span& span);

  /// From a place in code, moves past the "}" that brings the depth down to
  /// `depth`, passing over comments and literals; false at the end of the
  /// text, with the state where the text ends.
  bool SkipToDepth(int64_t depth);

  /// Goes on from `at`, a place in code after the current one.
  void Seek(size_t at) { at_ = at; }

  /// Where the next span begins.
  size_t Position() const { return at_; }

 private:
  // The first byte at or after `at` of the classes `Cs`, or the text's end.
  template <ByteClass... Cs>
  size_t Find(size_t at);
  // Makes `cache_` that of `block`, with its classes of code and the rest
  // as asked for.
  void Load(size_t block, bool code, bool rest);
  void Classify(bool rest);
  // The line feed at or after `at`, or the text's end.
  size_t LineEnd(size_t at) const;
  // Past the "*/" of a block comment; the text's end when none.
  size_t PastBlockComment(size_t at, bool& closed);
  // Past the string or rune whose `quote` stands before `at`, or at the
  // line feed that ends one left open.
  size_t PastQuoted(size_t at, char quote, bool& closed);

  std::string_view text_;
  ScanState& state_;
  size_t at_;
  ClassifyBlock classify_;
  WalkCodeBlocks walk_;
  BlockCache cache_;
};

}  // namespace utils
