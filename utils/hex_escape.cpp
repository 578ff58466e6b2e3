/*
 * Writes each byte as \xNN; the cast to unsigned char keeps byte >> 4 within 0 to 15.
 */
#include "utils/hex_escape.h"

namespace utils {

void AppendHexEscapes(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
}

}  // namespace utils
