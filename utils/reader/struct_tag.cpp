#include "utils/reader/struct_tag.h"

#include <utf8proc.h>

namespace utils {
namespace {

bool IsKeyByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte != ':' && byte != '"' && byte != 0x7F;
}

// The value of `digits` read in `base` (8 or 16), or -1 when a byte is no
// digit of that base.
long DigitsValue(std::string_view digits, int base) {
  long value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return -1;
    if (digit >= base) return -1;
    value = value * base + digit;
  }
  return value;
}

char SimpleEscape(char c) {
  switch (c) {
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    case '\\':
      return '\\';
    case '"':
      return '"';
    default:
      return 0;
  }
}

// Decodes the escape at the start of `text` (which begins after the
// backslash) onto `out`, or only checks it without `out`; returns the bytes
// it took, or 0 when it is invalid.
size_t DecodeEscape(std::string_view text, std::string* out) {
  if (text.empty()) return 0;
  if (char simple = SimpleEscape(text[0])) {
    if (out != nullptr) *out += simple;
    return 1;
  }
  int base = 16;
  size_t skip = 1;  // the letter before the digits; octal has none
  size_t digits;
  if (text[0] == 'x') {
    digits = 2;
  } else if (text[0] == 'u') {
    digits = 4;
  } else if (text[0] == 'U') {
    digits = 8;
  } else if (text[0] >= '0' && text[0] <= '7') {
    base = 8;
    skip = 0;
    digits = 3;
  } else {
    return 0;
  }
  bool codepoint = text[0] == 'u' || text[0] == 'U';
  if (text.size() < skip + digits) return 0;
  long value = DigitsValue(text.substr(skip, digits), base);
  if (value < 0) return 0;
  if (!codepoint) {
    if (value > 0xFF) return 0;
    if (out != nullptr) *out += static_cast<char>(value);
    return skip + digits;
  }
  auto point = static_cast<utf8proc_int32_t>(value);
  if (value > 0x10FFFF || !utf8proc_codepoint_valid(point)) return 0;
  if (out != nullptr) {
    utf8proc_uint8_t bytes[4];
    auto length = utf8proc_encode_char(point, bytes);
    out->append(reinterpret_cast<const char*>(bytes),
                static_cast<size_t>(length));
  }
  return skip + digits;
}

// Decodes the literal `quoted` into `out`, or only checks it without `out`;
// false when it is no valid literal.
bool DecodeGoString(std::string_view quoted, std::string* out) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    return false;
  std::string_view text = quoted.substr(1, quoted.size() - 2);
  for (size_t pos = 0; pos < text.size();) {
    char c = text[pos];
    if (c == '"' || c == '\n') return false;
    if (c != '\\') {
      if (out != nullptr) *out += c;
      ++pos;
      continue;
    }
    size_t taken = DecodeEscape(text.substr(pos + 1), out);
    if (taken == 0) return false;
    pos += 1 + taken;
  }
  return true;
}

}  // namespace

std::optional<std::string> UnquoteGoString(std::string_view quoted) {
  std::string out;
  out.reserve(quoted.size());
  if (!DecodeGoString(quoted, &out)) return std::nullopt;
  return out;
}

std::string_view GoStringValue(std::string_view literal, std::string& storage) {
  std::string_view text = literal.substr(1, literal.size() - 2);
  if (text.find('\\') == std::string_view::npos) return text;
  storage.clear();
  DecodeGoString(literal, &storage);
  return storage;
}

bool TagReader::Next(TagPair& pair) {
  if (!error_.empty()) return false;
  while (pos_ < tag_.size() && tag_[pos_] == ' ') ++pos_;
  if (pos_ == tag_.size()) return false;
  size_t keyEnd = pos_;
  while (keyEnd < tag_.size() && IsKeyByte(tag_[keyEnd])) ++keyEnd;
  if (keyEnd == pos_) {
    error_ = kTagKeyError;
    return false;
  }
  if (tag_.size() - keyEnd < 2 || tag_[keyEnd] != ':') {
    error_ = kTagPairError;
    return false;
  }
  size_t open = keyEnd + 1;
  size_t close = open + 1;
  // A value without a backslash is valid unless it holds a line feed; one
  // with escapes is checked whole.
  bool plain = true;
  if (tag_[open] == '"')
    for (; close < tag_.size() && tag_[close] != '"'; ++close) {
      if (tag_[close] == '\\') {
        plain = false;
        ++close;
      } else if (tag_[close] == '\n') {
        plain = false;
      }
    }
  if (tag_[open] != '"' || close >= tag_.size() ||
      (!plain &&
       !DecodeGoString(tag_.substr(open, close - open + 1), nullptr))) {
    error_ = kTagValueError;
    return false;
  }
  pair = {tag_.substr(pos_, keyEnd - pos_),
          tag_.substr(open, close - open + 1)};
  pos_ = close + 1;
  return true;
}

}  // namespace utils
