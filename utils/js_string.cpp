#include "utils/js_string.h"

namespace utils {

std::string EscapeJsString(std::string_view text, char quote) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  char previous = '\0';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // The literal stands inside a component's <script> element, which the
    // first "</script" would end, whatever the quotes around it.
    bool endsElement = c == '/' && previous == '<';
    previous = c;
    if (c == '\\' || c == quote || endsElement) {
      escaped += '\\';
      escaped += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace utils
