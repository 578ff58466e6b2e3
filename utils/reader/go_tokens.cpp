#include "utils/reader/go_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "utils/reader/go_literals.h"

namespace utils {
namespace {

enum : uint8_t { kSpaceByte = 1, kPunctByte = 2 };

// What each byte is outside literals and comments: white space, a byte of
// an operator or delimiter, or (0) a byte of a word: of an identifier, a
// keyword or a number, or of a run of bytes that is no token of Go (a NUL,
// an invalid byte) kept as a word.
constexpr std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0x21; c < 0x7F; ++c) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                 (c >= 'A' && c <= 'Z') || c == '_';
    if (!alnum) kinds[c] = kPunctByte;
  }
  for (char c : {' ', '\t', '\n', '\r', '\v', '\f'})
    kinds[static_cast<unsigned char>(c)] = kSpaceByte;
  return kinds;
}();

inline bool IsSpace(char c) {
  return kByteKinds[static_cast<unsigned char>(c)] == kSpaceByte;
}

inline bool IsWordByte(char c) {
  return kByteKinds[static_cast<unsigned char>(c)] == 0;
}

// Whether a line end right after a word inserts a semicolon.
bool WordTriggers(std::string_view word) {
  if (!IsGoKeyword(word)) return true;
  return word == "break" || word == "continue" || word == "fallthrough" ||
         word == "return";
}

bool PunctTriggers(std::string_view punct) {
  return punct == ")" || punct == "]" || punct == "}" || punct == "++" ||
         punct == "--";
}

size_t PunctLength(std::string_view text, size_t at) {
  char c = text[at];
  char next = at + 1 < text.size() ? text[at + 1] : '\0';
  if (c == '.' && next == '.' && at + 2 < text.size() && text[at + 2] == '.')
    return 3;
  if ((c == '<' && next == '-') || (c == '+' && next == '+') ||
      (c == '-' && next == '-'))
    return 2;
  return 1;
}

// Past the lines from `at`, a line start, that are blank or hold a "//"
// comment alone.
size_t PastCommentLines(std::string_view text, size_t at) {
  for (;;) {
    size_t first = at;
    while (first < text.size() && text[first] != '\n' && IsSpace(text[first]))
      ++first;
    if (first < text.size() && text[first] == '\n') {
      at = first + 1;
      continue;
    }
    if (first + 1 >= text.size() || text[first] != '/' ||
        text[first + 1] != '/')
      return at;
    size_t feed = LineCommentEnd(text.data(), text.size(), first);
    if (feed == SIZE_MAX) return at;
    at = feed + 1;
  }
}

// Where the parts of a plain `type Name struct {` stand in a text.
struct PlainHead {
  size_t name = 0, nameEnd = 0;
  size_t past = 0;  // just past the "{"
};

auto Blanks(const char*& p) {
  const char* from = p;
  while (*p == ' ' || *p == '\t') ++p;
  return p > from;
}

// The length of the ASCII identifier at `at`, read no further than `end`,
// when it is a name (no digit first, no keyword); 0 otherwise.
size_t PlainNameLength(std::string_view text, size_t at, size_t end) {
  const char* name = text.data() + at;
  size_t length = BestClassifier().identifier(name, end - at);
  if (length == 0 || (*name >= '0' && *name <= '9') ||
      (*name >= 'a' && *name <= 'z' && IsGoKeyword({name, length})))
    return 0;
  return length;
}

// The rest of such a head, `Name struct {`, from `at`.
std::optional<PlainHead> ReadPlainName(std::string_view text, size_t at) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  size_t length = PlainNameLength(text, at, text.size());
  if (length == 0) return std::nullopt;
  const char* name = begin + at;
  const char* p = name + length;
  if (!Blanks(p) || end - p < 7 || std::memcmp(p, "struct", 6) != 0)
    return std::nullopt;
  p += 6;
  Blanks(p);
  if (*p != '{') return std::nullopt;
  PlainHead head;
  head.name = static_cast<size_t>(name - begin);
  head.nameEnd = head.name + length;
  head.past = static_cast<size_t>(p - begin) + 1;
  return head;
}

// The head at `at`: "type", an ASCII identifier that is no keyword and
// "struct", blanks between and a "{" after them; nothing when the text holds
// no such head there. None of its bytes can begin a comment or a literal.
// The text must end in a byte that is neither a blank nor of an identifier
// (a line feed, the "{"), which stops each run of bytes below.
std::optional<PlainHead> ReadPlainHead(std::string_view text, size_t at) {
  const char* p = text.data() + at;
  if (at > text.size() || text.size() - at < 14 ||
      std::memcmp(p, "type", 4) != 0)
    return std::nullopt;
  p += 4;
  if (!Blanks(p)) return std::nullopt;
  return ReadPlainName(text, static_cast<size_t>(p - text.data()));
}

}  // namespace

bool IsGoKeyword(std::string_view word) {
  // By length first: most words are no keyword and fail at once.
  static constexpr std::string_view kKeywords[][6] = {
      {},
      {},
      {"go", "if"},
      {"for", "map", "var"},
      {"case", "chan", "else", "func", "goto", "type"},
      {"break", "const", "defer", "range"},
      {"import", "return", "select", "struct", "switch"},
      {"default", "package"},
      {"continue"},
      {"interface"},
  };
  // Every keyword begins with one of these lower-case letters.
  constexpr uint32_t kFirstLetters = [] {
    uint32_t letters = 0;
    for (char c : std::string_view("bcdefgimprstv")) letters |= 1u << (c - 'a');
    return letters;
  }();
  if (word.empty() || word[0] < 'a' || word[0] > 'z' ||
      !(kFirstLetters >> (word[0] - 'a') & 1))
    return false;
  if (word.size() >= std::size(kKeywords)) return word == "fallthrough";
  for (std::string_view keyword : kKeywords[word.size()])
    if (!keyword.empty() && keyword[0] == word[0] && keyword == word)
      return true;
  return false;
}

const Token& TokenStream::Peek() {
  if (buffered_ == 0) {
    Scan(tokens_[0]);
    buffered_ = 1;
  }
  return tokens_[0];
}

const Token& TokenStream::PeekSecond() {
  Peek();
  if (buffered_ == 1) {
    Scan(tokens_[1]);
    buffered_ = 2;
  }
  return tokens_[1];
}

void TokenStream::Take() {
  Peek();
  if (buffered_ == 2) tokens_[0] = std::move(tokens_[1]);
  --buffered_;
}

void TokenStream::MarkLine() {
  const Token& token = Peek();
  markedLine_.clear();
  marked_ = false;
  if (size_t feed = token.text.find('\n'); feed != std::string::npos) {
    markedLine_.assign(token.text, 0, feed);  // a raw string over lines
    return;
  }
  marked_ = buffered_ == 1 && chunk_ && token.offset >= chunk_->offset &&
            token.offset - chunk_->offset < chunk_->text.size();
  if (!marked_) {
    markedLine_ = token.text;
    return;
  }
  markAt_ = static_cast<size_t>(token.offset - chunk_->offset);
}

void TokenStream::TakeMarkedLine() {
  marked_ = false;
  std::string_view text = Text();
  ScanState state;
  GoScanner rest(text, state, markAt_);
  Span span;
  while (rest.Next(span)) {
    std::string_view part = text.substr(span.begin, span.end - span.begin);
    size_t feed = part.find('\n');
    if (span.kind == SpanKind::kComment)
      markedLine_ += ' ';
    else
      markedLine_ += part.substr(0, feed);
    if (feed != std::string_view::npos) break;
  }
}

const std::string& TokenStream::MarkedLine() {
  if (marked_) TakeMarkedLine();
  return markedLine_;
}

bool TokenStream::NextSpan() {
  for (;;) {
    if (scanner_ && scanner_->Next(span_)) {
      pos_ = span_.begin;
      inSpan_ = true;
      return true;
    }
    inSpan_ = false;
    scanner_.reset();
    if (marked_) TakeMarkedLine();  // before its text goes
    chunk_ = lines_.NextLines();
    if (!chunk_) return false;
    scanner_.emplace(chunk_->text, state_);
  }
}

void TokenStream::Scan(Token& token) {
  token.text.clear();
  token.gap.swap(gapAhead_);
  gapAhead_.clear();
  token.inserted = false;
  token.keyword = false;
  for (;;) {
    if ((!inSpan_ || pos_ >= span_.end) && !NextSpan()) {
      token.kind = lastTriggers_ ? TokenKind::kSemicolon : TokenKind::kEnd;
      token.inserted = lastTriggers_;
      token.spaceBefore = !token.gap.empty();
      lastTriggers_ = false;
      return;
    }
    if (span_.kind == SpanKind::kCode) {
      bool done = false;
      ScanCode(token, done);
      if (done) return;
      continue;
    }
    if (span_.kind == SpanKind::kComment) {
      std::string_view comment =
          Text().substr(span_.begin, span_.end - span_.begin);
      pos_ = span_.end;
      // A block comment that goes on into the next text is one blank.
      bool goesOn = commentGoesOn_;
      commentGoesOn_ = span_.open;
      // A comment that spans lines ends a line as a line feed would.
      if (lastTriggers_ && comment.find('\n') != std::string_view::npos) {
        token.kind = TokenKind::kSemicolon;
        token.inserted = true;
        token.offset = OffsetOf(span_.begin);
        lastTriggers_ = false;
        lastSemicolon_ = true;
        gapAhead_ = token.gap + (goesOn ? "" : " ");
        return;
      }
      if (!goesOn) token.gap += ' ';
      continue;
    }
    ScanLiteral(token);
    return;
  }
}

void TokenStream::ScanCode(Token& token, bool& done) {
  std::string_view text = Text();
  while (pos_ < span_.end) {
    char c = text[pos_];
    if (c == '\n' && lastTriggers_) {
      token.kind = TokenKind::kSemicolon;
      token.inserted = true;
      token.offset = OffsetOf(pos_);
      ++pos_;
      lastTriggers_ = false;
      lastSemicolon_ = true;
      gapAhead_ = token.gap + '\n';
      done = true;
      return;
    }
    if (IsSpace(c)) {
      // A run of blanks at once, up to a line feed that may end a line.
      size_t run = pos_ + 1;
      while (run < span_.end && text[run] != '\n' && IsSpace(text[run])) ++run;
      if (c == '\n' && run == pos_ + 1) {
        while (run < span_.end && IsSpace(text[run]) &&
               (text[run] != '\n' || !lastTriggers_))
          ++run;
      }
      token.gap.append(text, pos_, run - pos_);
      pos_ = run;
      continue;
    }
    token.offset = OffsetOf(pos_);
    token.spaceBefore = !token.gap.empty();
    size_t begin = pos_;
    if (IsWordByte(c)) {
      while (pos_ < span_.end && IsWordByte(text[pos_])) ++pos_;
      token.kind = TokenKind::kWord;
      token.text.assign(text.substr(begin, pos_ - begin));
      token.keyword = IsGoKeyword(token.text);
      lastTriggers_ = !token.keyword || WordTriggers(token.text);
      lastSemicolon_ = false;
    } else if (c == ';') {
      ++pos_;
      token.kind = TokenKind::kSemicolon;
      token.text = ";";
      lastTriggers_ = false;
      lastSemicolon_ = true;
    } else {
      pos_ += std::min(PunctLength(text, pos_), span_.end - pos_);
      token.kind = TokenKind::kPunct;
      token.text.assign(text.substr(begin, pos_ - begin));
      lastTriggers_ = PunctTriggers(token.text);
      lastSemicolon_ = false;
    }
    done = true;
    return;
  }
}

void TokenStream::ScanLiteral(Token& token) {
  token.offset = OffsetOf(span_.begin);
  token.spaceBefore = !token.gap.empty();
  token.kind = span_.kind == SpanKind::kString ? TokenKind::kString
               : span_.kind == SpanKind::kRune ? TokenKind::kRune
                                               : TokenKind::kRawString;
  token.text.assign(Text().substr(span_.begin, span_.end - span_.begin));
  pos_ = span_.end;
  // A raw string goes on into the texts after this one.
  while (span_.kind == SpanKind::kRawString && span_.open && NextSpan())
    token.text.append(Text().substr(span_.begin, span_.end - span_.begin)),
        pos_ = span_.end;
  lastTriggers_ = true;
  lastSemicolon_ = false;
}

void TokenStream::SkipBody() {
  gapAhead_.clear();
  if (buffered_ > 0) {  // the scanner stands past a token read ahead
    for (int depth = 1; depth > 0 && Peek().kind != TokenKind::kEnd; Take()) {
      if (Peek().IsPunct("{")) ++depth;
      if (Peek().IsPunct("}")) --depth;
    }
    return;
  }
  SkipToDepth(state_.depth - 1);
}

void TokenStream::SkipToDepth(int64_t depth) {
  inSpan_ = false;
  commentGoesOn_ = false;
  for (;;) {
    if (scanner_ && scanner_->SkipToDepth(depth)) {
      lastTriggers_ = true;  // the "}"
      lastSemicolon_ = false;
      return;
    }
    scanner_.reset();
    if (marked_) TakeMarkedLine();  // before its text goes
    chunk_ = lines_.NextLines();
    if (!chunk_) return;
    scanner_.emplace(chunk_->text, state_);
  }
}

bool TokenStream::TakeStructHead(std::string& name, uint64_t& offset) {
  if (buffered_ != 0 || !inSpan_) return false;
  return TakeHeadOfSpan(true, name, offset);
}

bool TokenStream::TakeStructName(std::string& name, uint64_t& offset) {
  if (buffered_ != 0) return false;
  if ((!inSpan_ || pos_ >= span_.end) && !NextSpan()) return false;
  return TakeHeadOfSpan(false, name, offset);
}

bool TokenStream::TakeHeadOfSpan(bool typeWord, std::string& name,
                                 uint64_t& offset) {
  if (span_.kind != SpanKind::kCode) return false;
  // The code span ends just after its "{", so a head that ends there is all
  // of it, with no comment or literal inside.
  std::string_view text = Text().substr(0, span_.end);
  if (text.empty() || text.back() != '{') return false;
  std::optional<PlainHead> head =
      typeWord ? ReadPlainHead(text, pos_) : ReadPlainName(text, pos_);
  if (!head || head->past != span_.end) return false;
  name.assign(text.substr(head->name, head->nameEnd - head->name));
  offset = OffsetOf(head->name);
  pos_ = span_.end;
  // As after a "{" taken.
  lastTriggers_ = false;
  lastSemicolon_ = false;
  gapAhead_.clear();
  return true;
}

bool TokenStream::TakeNextStructHead(std::string_view& name, uint64_t& offset) {
  // Only SkipBody leaves the scanner outside a span, just past the "}".
  if (buffered_ != 0 || inSpan_ || !scanner_ || marked_ ||
      !(state_ == ScanState{}))
    return false;
  std::string_view text = Text();
  size_t at = scanner_->Position();
  if (at == 0 || at > text.size() || text[at - 1] != '}' || text.back() != '\n')
    return false;
  // A line end after the "}" ends the declaration, so the next line that
  // holds code begins the next one.
  while (at < text.size() && text[at] != '\n' && IsSpace(text[at])) ++at;
  if (at == text.size() || text[at] != '\n') return false;
  std::optional<PlainHead> head =
      ReadPlainHead(text, PastCommentLines(text, at + 1));
  if (!head) return false;
  name = text.substr(head->name, head->nameEnd - head->name);
  offset = OffsetOf(head->name);
  state_.depth = 1;
  scanner_->Seek(head->past);
  lastTriggers_ = false;
  lastSemicolon_ = false;
  gapAhead_.clear();
  return true;
}

bool TokenStream::TakeBodyEnd() {
  if (buffered_ != 0 || lastTriggers_ || !inSpan_ ||
      span_.kind != SpanKind::kCode)
    return false;
  std::string_view text = Text();
  size_t at = pos_;
  while (at < span_.end && IsSpace(text[at])) ++at;
  if (at == span_.end || text[at] != '}') return false;
  pos_ = at + 1;
  // As after the "}" token.
  lastTriggers_ = true;
  lastSemicolon_ = false;
  gapAhead_.clear();
  return true;
}

bool TokenStream::TakePlainField(PlainFieldLine& field) {
  if (buffered_ != 0 || lastTriggers_) return false;
  if ((!inSpan_ || pos_ >= span_.end) && !NextSpan()) return false;
  if (span_.kind != SpanKind::kCode) return false;
  std::string_view text = Text();
  size_t at = pos_;
  while (at < span_.end && IsSpace(text[at])) ++at;
  if (at == span_.end) return false;
  // The text holds whole lines, so each part below stops at this line feed
  // at the latest. Only a raw string may end the code span before it.
  size_t lineEnd = text.find('\n', at);
  if (lineEnd == std::string_view::npos) return false;
  auto blanks = [&] {
    size_t from = at;
    while (text[at] == ' ' || text[at] == '\t' || text[at] == '\r') ++at;
    return at > from;
  };
  auto word = [&] {
    size_t length = PlainNameLength(text, at, lineEnd);
    at += length;
    return length > 0;
  };
  auto typeName = [&] {
    if (!word()) return false;
    if (text[at] != '.') return true;
    ++at;
    return word();
  };
  size_t begin = at;
  bool star = text[at] == '*';
  if (star) ++at;
  if (!typeName()) return false;
  std::string_view first = text.substr(begin, at - begin);
  bool spaced = blanks();
  if (star || first.find('.') != std::string_view::npos || text[at] == '\n' ||
      text[at] == '`') {
    field.name = {};
    field.type = first.substr(star ? 1 : 0);
  } else {
    if (!spaced) return false;
    field.name = first;
    size_t type = at;
    for (;;) {
      if (text[at] == '*')
        ++at;
      else if (text[at] == '[' && text[at + 1] == ']')
        at += 2;
      else
        break;
    }
    if (!typeName()) return false;
    field.type = text.substr(type, at - type);
    blanks();
  }
  field.tag = {};
  if (text[at] == '`') {
    size_t close = text.find('`', at + 1);
    if (close > lineEnd) return false;
    field.tag = text.substr(at, close + 1 - at);
    at = close + 1;
    blanks();
  }
  if (at != lineEnd) return false;
  if (lineEnd < span_.end) {
    pos_ = lineEnd + 1;
  } else {  // past the tag's span
    scanner_->Seek(lineEnd + 1);
    inSpan_ = false;
  }
  // As after the ";" that the line end inserts.
  lastTriggers_ = false;
  lastSemicolon_ = true;
  gapAhead_.assign(1, '\n');
  return true;
}

bool TokenStream::SkipToTypeDeclaration() {
  // Tokens read ahead are passed over; the last one read decides.
  if (buffered_ > 0 && tokens_[buffered_ - 1].kind == TokenKind::kEnd)
    return false;
  buffered_ = 0;
  bool atStart = lastSemicolon_;
  // Whether a line end here inserts a ";"; of a word, found only when a
  // line end or a comment asks, as most words of a line are not its last.
  bool triggers = lastTriggers_;
  std::string_view lastWord;
  auto ends = [&] {
    if (!lastWord.empty()) triggers = WordTriggers(lastWord);
    lastWord = {};
    return triggers;
  };
  for (;;) {
    if (!inSpan_ || pos_ >= span_.end) {
      ends();  // before the text of `lastWord` goes
      if (!NextSpan()) return false;
    }
    std::string_view text = Text();
    if (span_.kind == SpanKind::kComment) {
      if (ends() &&
          text.substr(span_.begin, span_.end - span_.begin).find('\n') !=
              std::string_view::npos) {
        atStart = true;
        triggers = false;
      }
      pos_ = span_.end;
      continue;
    }
    if (span_.kind != SpanKind::kCode || span_.depth > 0) {
      atStart = false;
      lastWord = {};
      triggers = span_.kind != SpanKind::kCode ||
                 text[span_.end - 1] == '}';  // a body closed at the top
      pos_ = span_.end;
      continue;
    }
    while (pos_ < span_.end) {
      char c = text[pos_];
      if (c == '\n') {
        if (ends()) atStart = true;
        triggers = false;
        ++pos_;
        if (!atStart) continue;
        // Blank lines and lines of a comment alone change nothing here;
        // they are passed over without the scanner's spans.
        size_t past = PastCommentLines(text, pos_);
        if (past > span_.end) {
          scanner_->Seek(past);
          inSpan_ = false;
          break;
        }
        pos_ = past;
      } else if (IsSpace(c)) {
        ++pos_;
      } else if (IsWordByte(c)) {
        size_t begin = pos_;
        size_t end = begin + 1;  // a local, which `text` cannot alias
        while (end < span_.end && IsWordByte(text[end])) ++end;
        pos_ = end;
        std::string_view word = text.substr(begin, pos_ - begin);
        if (atStart && word == "type") {
          pos_ = begin;
          commentGoesOn_ = false;
          lastSemicolon_ = true;
          lastTriggers_ = false;
          return true;
        }
        atStart = false;
        lastWord = word;
        // Up to this line's end or a ";" only the last token matters, and
        // a "{" that ends the span: the bytes between are passed at once.
        size_t stop = span_.end - (text[span_.end - 1] == '{' ? 1 : 0);
        size_t next = pos_;
        if (next < stop) {
          const char* from = text.data() + next;
          const void* feed = std::memchr(from, '\n', stop - next);
          size_t upTo =
              feed ? static_cast<size_t>(static_cast<const char*>(feed) - from)
                   : stop - next;
          const void* semicolon = std::memchr(from, ';', upTo);
          next += semicolon ? static_cast<size_t>(
                                  static_cast<const char*>(semicolon) - from)
                            : upTo;
        }
        size_t last = next;
        while (last > pos_ && IsSpace(text[last - 1])) --last;
        if (last == pos_) {
          pos_ = next;
          continue;
        }
        char lastByte = text[last - 1];
        if (IsWordByte(lastByte)) {
          size_t first = last - 1;
          while (first > 0 && IsWordByte(text[first - 1])) --first;
          lastWord = text.substr(first, last - first);
          pos_ = next;
        } else if (lastByte != '+' &&
                   lastByte != '-') {  // one byte, as Go reads it
          lastWord = {};
          triggers = lastByte == ')' || lastByte == ']' || lastByte == '}';
          pos_ = next;
        }
      } else if (c == '{') {
        // The body is passed over at the scanner's pace, to its "}".
        SkipToDepth(0);
        atStart = false;
        lastWord = {};
        triggers = true;
        break;
      } else {
        size_t length = std::min(PunctLength(text, pos_), span_.end - pos_);
        std::string_view punct = text.substr(pos_, length);
        atStart = punct == ";";
        lastWord = {};
        triggers = PunctTriggers(punct);
        pos_ += length;
      }
    }
  }
}

}  // namespace utils
