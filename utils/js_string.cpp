#include "utils/js_string.h"

#include "utils/unicode.h"

namespace utils {
namespace {

void AppendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xf];
}

}  // namespace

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
        AppendHexByte(escaped, byte);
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
      AppendHexByte(escaped, byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace utils
