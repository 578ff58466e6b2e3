#include "utils/shown_name.h"

#include <optional>

#include "utils/unicode.h"

namespace utils {
namespace {

void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t pos = 0; pos < name.size();) {
    auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x20 || byte == 0x7F) {
      AppendHexByte(out, byte);
      ++pos;
    } else if (byte < 0x80) {
      out += name[pos++];
    } else if (std::optional<Utf8Char> decoded = DecodeUtf8At(name, pos)) {
      out.append(name.substr(pos, decoded->length));
      pos += decoded->length;
    } else {
      AppendHexByte(out, byte);
      ++pos;
    }
  }
  return out;
}

}  // namespace utils
