#include "utils/js_string.h"

#include "utils/hex_escape.h"
#include "utils/unicode.h"

namespace utils {

std::string EscapeJsString(std::string_view text, char quote) {
  std::string escaped;
  escaped.reserve(text.size());
  char previous = '\0';
  for (size_t pos = 0; pos < text.size();) {
    char c = text[pos];
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // The build reads the generated file as UTF-8.
      if (std::optional<Utf8Char> decoded = DecodeUtf8At(text, pos)) {
        escaped.append(text.substr(pos, decoded->length));
        pos += decoded->length;
      } else {
        AppendHexEscapes(escaped, text.substr(pos, 1));
        ++pos;
      }
      previous = '\0';
      continue;
    }
    // The literal stands inside a component's <script> element, which the
    // first "</script" would end, whatever the quotes around it.
    bool endsElement = c == '/' && previous == '<';
    previous = c;
    ++pos;
    if (c == '\\' || c == quote || endsElement) {
      escaped += '\\';
      escaped += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendHexEscapes(escaped, std::string_view(&c, 1));
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace utils
