#include "utils/shown_name.h"

#include <utf8proc.h>

namespace utils {
namespace {

void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// Bytes of the valid UTF-8 sequence at `pos`, or 0 when it starts none.
size_t ValidSequenceAt(std::string_view text, size_t pos) {
  utf8proc_int32_t codepoint = 0;
  auto length = utf8proc_iterate(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
      static_cast<utf8proc_ssize_t>(text.size() - pos), &codepoint);
  return length > 0 ? static_cast<size_t>(length) : 0;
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
    } else if (size_t length = ValidSequenceAt(name, pos); length > 0) {
      out.append(name.substr(pos, length));
      pos += length;
    } else {
      AppendHexByte(out, byte);
      ++pos;
    }
  }
  return out;
}

}  // namespace utils
