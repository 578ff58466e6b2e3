#include "utils/js_string.h"

#include <array>

#include "utils/hex_escape.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// The ASCII bytes that a literal holds as they are, whatever its quotes: all
// but the controls, the backslash, both quotes and the "/" that may end a
// "</".
constexpr std::array<bool, 128> kPlainAscii = [] {
  std::array<bool, 128> plain{};
  for (int byte = 0x20; byte < 0x7f; ++byte) plain[byte] = true;
  for (char special : {'\\', '\'', '"', '/'}) plain[special] = false;
  return plain;
}();

}  // namespace

std::string EscapeJsString(std::string_view text, char quote) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendJsString(escaped, text, quote);
  return escaped;
}

void AppendJsString(std::string& out, std::string_view text, char quote) {
  // Bytes that stay as they are go out in runs, not one at a time.
  size_t run = 0;
  for (size_t pos = 0; pos < text.size();) {
    char c = text[pos];
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && kPlainAscii[byte]) {
      ++pos;
      continue;
    }
    bool control = byte < 0x20 || byte == 0x7f;
    // The literal stands inside a component's <script> element, which the
    // first "</script" would end, whatever the quotes around it.
    bool endsElement = c == '/' && pos > 0 && text[pos - 1] == '<';
    if (byte >= 0x80) {
      // The build reads the generated file as UTF-8.
      if (std::optional<Utf8Char> decoded = DecodeUtf8At(text, pos)) {
        pos += decoded->length;
        continue;
      }
    } else if (c != '\\' && c != quote && !endsElement && !control) {
      ++pos;
      continue;
    }
    out.append(text.substr(run, pos - run));
    if (byte >= 0x80 || control) {
      AppendHexEscapes(out, text.substr(pos, 1));
    } else {
      out += '\\';
      out += c;
    }
    run = ++pos;
  }
  out.append(text.substr(run));
}

}  // namespace utils
