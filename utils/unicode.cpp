#include "utils/unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>

namespace utils {
namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

// The character at `pos`, an invalid byte counting as U+FFFD on its own.
Utf8Char DecodeAt(std::string_view text, size_t pos) {
  return DecodeUtf8At(text, pos).value_or(Utf8Char{kReplacement, 1});
}

void Append(std::string& out, utf8proc_int32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
    return;
  }
  utf8proc_uint8_t bytes[4];
  auto length = utf8proc_encode_char(codepoint, bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

bool IsSpace(utf8proc_int32_t codepoint) {
  if (codepoint == ' ' || (codepoint >= '\t' && codepoint <= '\r')) return true;
  if (codepoint < 0x80) return false;
  if (codepoint == 0x85) return true;
  auto category = utf8proc_category(codepoint);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

// Whether the case folding of `codepoint` is several characters ("ss").
bool FoldsToSeveral(utf8proc_int32_t codepoint) {
  utf8proc_int32_t folded[4];
  int last = 0;
  return utf8proc_decompose_char(codepoint, folded, 4, UTF8PROC_CASEFOLD,
                                 &last) > 1;
}

// The simple upper case of `codepoint`, or the character itself when it has
// none. utf8proc gives ß the capital ẞ, which the simple mapping does not:
// an upper-case letter that folds to several letters is the capital of a
// letter whose real upper case is a string ("SS"). The Greek letters with a
// subscript iota fold alike, but their simple capitals are title-case
// letters, so they keep their mapping.
utf8proc_int32_t SimpleUpper(utf8proc_int32_t codepoint) {
  utf8proc_int32_t upper = utf8proc_toupper(codepoint);
  if (upper != codepoint && utf8proc_category(upper) == UTF8PROC_CATEGORY_LU &&
      FoldsToSeveral(upper))
    return codepoint;
  return upper;
}

// The simple lower case of `codepoint`; ASCII, which most names are, needs
// no look-up.
utf8proc_int32_t LowerOf(utf8proc_int32_t codepoint) {
  if (codepoint >= 0x80) return utf8proc_tolower(codepoint);
  return codepoint >= 'A' && codepoint <= 'Z' ? codepoint - 'A' + 'a'
                                              : codepoint;
}

void AppendLower(std::string& out, std::string_view text, size_t from) {
  for (size_t pos = from; pos < text.size();) {
    Utf8Char decoded = DecodeAt(text, pos);
    Append(out, LowerOf(decoded.codepoint));
    pos += decoded.length;
  }
}

}  // namespace

std::optional<Utf8Char> DecodeUtf8At(std::string_view text, size_t pos) {
  auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) return Utf8Char{byte, 1};
  utf8proc_int32_t codepoint = 0;
  auto length = utf8proc_iterate(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
      static_cast<utf8proc_ssize_t>(text.size() - pos), &codepoint);
  if (length <= 0) return std::nullopt;
  return Utf8Char{codepoint, static_cast<size_t>(length)};
}

std::string ToLower(std::string_view text) {
  // Most names are ASCII, which lowers a byte at a time.
  if (std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; })) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(LowerOf(c));
    return out;
  }
  std::string out;
  out.reserve(text.size());
  AppendLower(out, text, 0);
  return out;
}

std::optional<std::string_view> ToLowerAscii(std::string_view text,
                                             std::span<char> buffer) {
  size_t length = 0;
  for (size_t pos = 0; pos < text.size();) {
    Utf8Char decoded = DecodeAt(text, pos);
    utf8proc_int32_t lower = LowerOf(decoded.codepoint);
    if (lower >= 0x80 || length == buffer.size()) return std::nullopt;
    buffer[length++] = static_cast<char>(lower);
    pos += decoded.length;
  }
  return std::string_view(buffer.data(), length);
}

std::string Capitalize(std::string_view text) {
  std::string out;
  if (text.empty()) return out;
  out.reserve(text.size());
  Utf8Char first = DecodeAt(text, 0);
  Append(out, SimpleUpper(first.codepoint));
  AppendLower(out, text, first.length);
  return out;
}

namespace {

// The character that ends at `end`, decoded backwards; nothing when the bytes
// before `end` do not end with one valid sequence.
std::optional<Utf8Char> DecodeBefore(std::string_view text, size_t end) {
  size_t start = end - 1;
  while (start > 0 && end - start < 4 &&
         (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  std::optional<Utf8Char> decoded = DecodeUtf8At(text, start);
  if (!decoded || start + decoded->length != end) return std::nullopt;
  return decoded;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  // An ASCII byte that is no white space at each end ends both searches.
  auto solid = [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !IsSpace(byte);
  };
  if (!text.empty() && solid(text.front()) && solid(text.back())) return text;
  size_t begin = 0;
  while (begin < text.size()) {
    std::optional<Utf8Char> decoded = DecodeUtf8At(text, begin);
    if (!decoded || !IsSpace(decoded->codepoint)) break;
    begin += decoded->length;
  }
  // From the end backwards, so a long text costs only its last characters.
  size_t end = text.size();
  while (end > begin) {
    std::optional<Utf8Char> last = DecodeBefore(text, end);
    if (!last || !IsSpace(last->codepoint)) break;
    end -= last->length;
  }
  return text.substr(begin, end - begin);
}

}  // namespace utils
