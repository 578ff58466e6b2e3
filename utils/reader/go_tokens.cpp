#include "utils/reader/go_tokens.h"

#include <algorithm>
#include <array>
#include <utility>

namespace utils {
namespace {

constexpr std::array<std::string_view, 25> kKeywords = {
    "break",  "case",        "chan", "const",   "continue", "default", "defer",
    "else",   "fallthrough", "for",  "func",    "go",       "goto",    "if",
    "import", "interface",   "map",  "package", "range",    "return",  "select",
    "struct", "switch",      "type", "var"};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

bool IsPunctByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 && byte > 0x20 && byte != 0x7F &&
         !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z') || c == '_');
}

// A byte of a word: of an identifier, a keyword or a number, or of a run
// of bytes that is no token of Go (a NUL, an invalid byte) kept as a word.
bool IsWordByte(char c) { return !IsSpace(c) && !IsPunctByte(c); }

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
  std::string_view rest = text.substr(at);
  for (std::string_view op : {"...", "<-", "++", "--"})
    if (rest.starts_with(op)) return op.size();
  return 1;
}

}  // namespace

bool IsGoKeyword(std::string_view word) {
  return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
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

std::string TokenStream::RestOfLine() {
  std::string line = Peek().text;
  if (size_t feed = line.find('\n'); feed != std::string::npos) {
    line.resize(feed);  // a raw string over lines
    return line;
  }
  if (buffered_ != 1 || !inSpan_) return line;
  std::string_view text = Text();
  ScanState state = state_;
  state.mode = ScanState::Mode::kCode;
  GoScanner rest(text, state, pos_);
  Span span;
  while (rest.Next(span)) {
    std::string_view part = text.substr(span.begin, span.end - span.begin);
    size_t feed = part.find('\n');
    if (span.kind == SpanKind::kComment)
      line += ' ';
    else
      line += part.substr(0, feed);
    if (feed != std::string_view::npos) break;
  }
  return line;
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
      // A comment that spans lines ends a line as a line feed would.
      if (lastTriggers_ && comment.find('\n') != std::string_view::npos) {
        token.kind = TokenKind::kSemicolon;
        token.inserted = true;
        token.offset = OffsetOf(span_.begin);
        lastTriggers_ = false;
        lastSemicolon_ = true;
        gapAhead_ = token.gap + ' ';
        return;
      }
      token.gap += ' ';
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
      token.gap += c;
      ++pos_;
      continue;
    }
    token.offset = OffsetOf(pos_);
    token.spaceBefore = !token.gap.empty();
    size_t begin = pos_;
    if (IsWordByte(c)) {
      while (pos_ < span_.end && IsWordByte(text[pos_])) ++pos_;
      token.kind = TokenKind::kWord;
      token.text.assign(text.substr(begin, pos_ - begin));
      lastTriggers_ = WordTriggers(token.text);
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
  int64_t outer = state_.depth - 1;
  while (NextSpan()) {
    pos_ = span_.end;
    if (span_.kind == SpanKind::kCode && state_.depth == outer &&
        Text()[span_.end - 1] == '}') {
      lastTriggers_ = true;
      lastSemicolon_ = false;
      return;
    }
  }
}

bool TokenStream::SkipToTypeDeclaration() {
  // Tokens read ahead are passed over; the last one read decides.
  if (buffered_ > 0 && tokens_[buffered_ - 1].kind == TokenKind::kEnd)
    return false;
  buffered_ = 0;
  bool atStart = lastSemicolon_;
  bool triggers = lastTriggers_;
  for (;;) {
    if ((!inSpan_ || pos_ >= span_.end) && !NextSpan()) return false;
    std::string_view text = Text();
    if (span_.kind == SpanKind::kComment) {
      if (triggers &&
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
      triggers = span_.kind != SpanKind::kCode ||
                 text[span_.end - 1] == '}';  // a body closed at the top
      pos_ = span_.end;
      continue;
    }
    while (pos_ < span_.end) {
      char c = text[pos_];
      if (c == '\n') {
        if (triggers) atStart = true;
        triggers = false;
        ++pos_;
      } else if (IsSpace(c)) {
        ++pos_;
      } else if (IsWordByte(c)) {
        size_t begin = pos_;
        while (pos_ < span_.end && IsWordByte(text[pos_])) ++pos_;
        std::string_view word = text.substr(begin, pos_ - begin);
        if (atStart && word == "type") {
          pos_ = begin;
          lastSemicolon_ = true;
          lastTriggers_ = false;
          return true;
        }
        atStart = false;
        triggers = WordTriggers(word);
      } else {
        size_t length = std::min(PunctLength(text, pos_), span_.end - pos_);
        std::string_view punct = text.substr(pos_, length);
        atStart = punct == ";";
        triggers = PunctTriggers(punct);
        pos_ += length;
      }
    }
  }
}

}  // namespace utils
