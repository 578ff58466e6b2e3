#pragma once
// Go's tokens, read off the spans of go_scanner.h from a line reader, with
// the semicolons that Go inserts at line ends. Only what a type declaration
// holds is made into tokens; a body of braces, and everything between two
// declarations at the top level, is passed over as spans.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utils/reader/go_scanner.h"
#include "utils/reader/line_reader.h"

namespace utils {

enum class TokenKind : uint8_t {
  kEnd,        // the end of the reading
  kWord,       // an identifier, keyword or number, or bytes of no token
  kPunct,      // an operator or delimiter: "(", "...", "<-", ...
  kSemicolon,  // written, or inserted at a line end
  kString,     // an interpreted string, quotes included
  kRawString,  // a raw string, backticks included
  kRune,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;
  uint64_t offset = 0;       // of its first byte in the file
  bool spaceBefore = false;  // white space or a comment before it
  std::string gap;           // that white space, each comment as one blank
  bool inserted = false;     // a semicolon Go inserts at a line end
  bool keyword = false;      // a word that is one of Go's keywords

  bool IsWord(std::string_view word) const {
    return kind == TokenKind::kWord && text.size() == word.size() &&
           text[0] == word[0] && text == word;
  }
  bool IsPunct(std::string_view punct) const {
    return kind == TokenKind::kPunct && text.size() == punct.size() &&
           text[0] == punct[0] && text == punct;
  }
  bool IsLiteralString() const {
    return kind == TokenKind::kString || kind == TokenKind::kRawString;
  }
};

/// Whether `word` is one of Go's keywords.
bool IsGoKeyword(std::string_view word);

/// A field declaration of the plainest layout, as views of its line.
struct PlainFieldLine {
  std::string_view name;  // empty when the type is embedded
  /// `*Base`, `[]Tag`, `time.Time`; of an embedded type, without its "*".
  std::string_view type;
  std::string_view tag;  // the raw string, backticks included, or empty
};

class TokenStream {
 public:
  /// Reads `lines`, which must outlive the stream, from a place in code at
  /// the top level.
  explicit TokenStream(LineReader& lines) : lines_(lines) {}
  TokenStream(const TokenStream&) = delete;
  TokenStream& operator=(const TokenStream&) = delete;

  /// The current token, read when first asked for.
  const Token& Peek();
  /// The token after the current one.
  const Token& PeekSecond();
  /// Moves past the current token.
  void Take();

  /// Marks the current token, when it is the only token read ahead, for
  /// MarkedLine.
  void MarkLine();
  /// The marked token's text and the rest of its line after it, each
  /// comment as one blank; kept when the reading moves on past that line.
  const std::string& MarkedLine();

  /// Right after a "{" is taken: moves past the "}" that closes it, or to
  /// the end of the reading.
  void SkipBody();

  /// Right after SkipToTypeDeclaration: when the declaration's line is
  /// plainly `type Name struct {` (an ASCII name that is no keyword, blanks
  /// between the words), takes it up to and with the "{", giving the name
  /// and its offset; otherwise takes nothing. The common case costs no
  /// tokens.
  bool TakeStructHead(std::string& name, uint64_t& offset);

  /// Right after SkipBody has closed a declaration's body at the top level:
  /// when the "}" ends its line and the next line that is neither blank nor
  /// a "//" comment alone is plainly `type Name struct {` (as for
  /// TakeStructHead), takes it up to and with the "{", giving the name
  /// (valid until the stream reads on) and its offset; otherwise takes
  /// nothing. A listing's run of structs costs neither spans nor tokens.
  bool TakeNextStructHead(std::string_view& name, uint64_t& offset);

  /// At a declaration's name, nothing read ahead: when its line goes on
  /// plainly `Name struct {` (an ASCII name that is no keyword, blanks
  /// between the words), takes it up to and with the "{", giving the name
  /// and its offset; otherwise takes nothing.
  bool TakeStructName(std::string& name, uint64_t& offset);

  /// At the start of a field declaration in a struct's body, nothing read
  /// ahead: when its line is plainly `Name Type` or an embedded `Type`,
  /// `*Type` or `pkg.Type`, each word an ASCII identifier that is no keyword,
  /// a field's type a name or a qualified name after any "*" and "[]", blanks
  /// between the parts and an optional raw-string tag closed on the line,
  /// takes it with its line end, giving views that are valid until the next
  /// token is read. Otherwise takes nothing. Most fields cost no tokens.
  bool TakePlainField(PlainFieldLine& field);

  /// In a struct's body, nothing read ahead and no ";" due: when white space
  /// alone stands before the next "}" in code, takes it as the token.
  bool TakeBodyEnd();

  /// Moves on to the next "type" that begins a declaration at the top level
  /// (outside every brace, at the start of a line or after a ";"), which is
  /// then the current token; false at the end of the reading.
  bool SkipToTypeDeclaration();

 private:
  bool NextSpan();
  // A plain head (`type Name struct {`, or its rest after "type") that is
  // the whole rest of the current code span.
  bool TakeHeadOfSpan(bool typeWord, std::string& name, uint64_t& offset);
  void TakeMarkedLine();
  // Passes over code, comments and literals to just past the "}" that
  // brings the depth down to `depth`.
  void SkipToDepth(int64_t depth);
  void Scan(Token& token);
  void ScanCode(Token& token, bool& done);
  void ScanLiteral(Token& token);
  uint64_t OffsetOf(size_t at) const { return chunk_->offset + at; }
  std::string_view Text() const { return chunk_->text; }

  LineReader& lines_;
  std::optional<LineChunk> chunk_;
  ScanState state_;
  std::optional<GoScanner> scanner_;
  Span span_;
  bool inSpan_ = false;  // span_ is of chunk_, and pos_ inside it
  size_t pos_ = 0;
  Token tokens_[2];
  int buffered_ = 0;
  bool lastTriggers_ = false;   // a line end after the last token is a ";"
  bool lastSemicolon_ = true;   // no token yet, or a ";" last
  std::string gapAhead_;        // what went into a ";" inserted before
  bool commentGoesOn_ = false;  // the last span, a comment, goes on
  bool marked_ = false;         // a line is marked and not taken yet
  size_t markAt_ = 0;           // where in chunk_ the marked token begins
  std::string markedLine_;
};

}  // namespace utils
