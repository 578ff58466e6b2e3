#include "utils/js_string.h"

#include "utils/hex_escape.h"
#include "utils/unicode.h"

namespace utils {

std::string EscapeJsString(std::string_view text, char quote) {
  std::string escaped;
  escaped.reserve(text.size());
  AppendJsString(escaped, text, quote);
  return escaped;
}

void AppendJsString(std::string& out, std::string_view text, char quote) {
  // Bytes that stay as they are go out in runs, not one at a time.
  size_t run = 0;
  char previous = '\0';
  for (size_t pos = 0; pos < text.size();) {
    char c = text[pos];
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      previous = '\0';
      // The build reads the generated file as UTF-8.
      if (std::optional<Utf8Char> decoded = DecodeUtf8At(text, pos)) {
        pos += decoded->length;
        continue;
      }
      out.append(text.substr(run, pos - run));
      AppendHexEscapes(out, text.substr(pos, 1));
      run = ++pos;
      continue;
    }
    // The literal stands inside a component's <script> element, which the
    // first "</script" would end, whatever the quotes around it.
    bool endsElement = c == '/' && previous == '<';
    previous = c;
    bool control = byte < 0x20 || byte == 0x7f;
    if (c != '\\' && c != quote && !endsElement && !control) {
      ++pos;
      continue;
    }
    out.append(text.substr(run, pos - run));
    if (control) {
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
