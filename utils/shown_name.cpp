#include "utils/shown_name.h"

#include <utf8proc.h>

#include <optional>

#include "utils/hex_escape.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// Controls, invisible formatting (zero width space, bidirectional
// overrides) and line breaks: printed as they are, they would drive the
// terminal or hide what makes a name wrong.
bool IsHidden(utf8proc_int32_t codepoint) {
  switch (utf8proc_category(codepoint)) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t pos = 0; pos < name.size();) {
    std::optional<Utf8Char> decoded = DecodeUtf8At(name, pos);
    size_t length = decoded ? decoded->length : 1;
    std::string_view bytes = name.substr(pos, length);
    if (!decoded || IsHidden(decoded->codepoint))
      AppendHexEscapes(out, bytes);
    else
      out.append(bytes);
    pos += length;
  }
  return out;
}

}  // namespace utils
