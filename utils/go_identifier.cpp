#include "utils/go_identifier.h"

#include <utf8proc.h>

namespace utils {
namespace {

bool IsLetter(utf8proc_int32_t codepoint) {
  if (codepoint == '_') return true;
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
  for (size_t pos = 0; pos < text.size();) {
    utf8proc_int32_t codepoint = 0;
    auto length = utf8proc_iterate(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
        static_cast<utf8proc_ssize_t>(text.size() - pos), &codepoint);
    if (length <= 0) return false;
    bool digit = utf8proc_category(codepoint) == UTF8PROC_CATEGORY_ND;
    if (!IsLetter(codepoint) && (pos == 0 || !digit)) return false;
    pos += static_cast<size_t>(length);
  }
  return true;
}

}  // namespace utils
