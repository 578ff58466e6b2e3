#include "utils/go_identifier.h"

#include <utf8proc.h>

#include <optional>

#include "utils/unicode.h"

namespace utils {
namespace {

// VERTICAL TILDE is a modifier letter, and so a letter to Go, but it is
// Pattern_Syntax, which JavaScript never takes into an identifier.
constexpr utf8proc_int32_t kVerticalTilde = 0x2E2F;

bool IsLetter(utf8proc_int32_t codepoint) {
  if (codepoint == '_') return true;
  if (codepoint == kVerticalTilde) return false;
  switch (utf8proc_category(codepoint)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsGoIdentifier(std::string_view text) {
  if (text.empty()) return false;
  // Most names are ASCII, whose letters and digits need no table.
  bool ascii = true;
  for (char c : text) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    auto letter = [](char c) {
      return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (!letter(text[0])) return false;
    for (char c : text)
      if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
  }
  for (size_t pos = 0; pos < text.size();) {
    std::optional<Utf8Char> decoded = DecodeUtf8At(text, pos);
    if (!decoded) return false;
    bool digit = utf8proc_category(decoded->codepoint) == UTF8PROC_CATEGORY_ND;
    if (!IsLetter(decoded->codepoint) && (pos == 0 || !digit)) return false;
    pos += decoded->length;
  }
  return true;
}

bool IsFieldName(std::string_view text) {
  return text != "__proto__" && IsGoIdentifier(text);
}

}  // namespace utils
