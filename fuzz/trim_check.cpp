#include "fuzz/trim_check.h"

#include <utf8proc.h>

namespace fuzz {
namespace {

bool IsWhiteSpace(utf8proc_int32_t c) {
  if (c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85) return true;
  utf8proc_category_t category = utf8proc_category(c);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

// The length of the character at `at`, and whether it is white space.
size_t Next(std::string_view text, size_t at, bool* space) {
  utf8proc_int32_t c = -1;
  utf8proc_ssize_t length = utf8proc_iterate(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
      static_cast<utf8proc_ssize_t>(text.size() - at), &c);
  *space = length > 0 && IsWhiteSpace(c);
  return length > 0 ? static_cast<size_t>(length) : 1;
}

}  // namespace

bool IsTrimOf(std::string_view text, std::string_view trimmed) {
  // An empty trim has no place in the text: all of it is cut off.
  size_t begin = 0, end = 0;
  if (!trimmed.empty()) {
    if (trimmed.data() < text.data() ||
        trimmed.data() + trimmed.size() > text.data() + text.size())
      return false;
    begin = trimmed.data() - text.data();
    end = begin + trimmed.size();
  }
  for (size_t at = 0; at < text.size();) {
    bool space = false;
    size_t after = at + Next(text, at, &space);
    bool inside = at >= begin && at < end;
    bool straddles = (at < begin && begin < after) || (at < end && end < after);
    bool keptEnd = at == begin || after == end;
    if (straddles || (!inside && !space) || (inside && keptEnd && space))
      return false;
    at = after;
  }
  return true;
}

}  // namespace fuzz
