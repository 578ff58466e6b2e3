#include "fuzz/layout.h"

#include <string_view>

#include "utils/reader/line_reader.h"

namespace fuzz {
namespace {

// Comment lines of varied widths, about `length` bytes in all.
std::string Padding(size_t length) {
  std::string padding;
  for (size_t width = 7; padding.size() + width < length;
       width = 7 + (width * 37) % 150)
    padding += "//" + std::string(width - 3, 'p') + "\n";
  return padding;
}

// `text` with its first line (the bytes before its first line feed)
// widened to `width` bytes, unless it is already wider.
std::string WidenFirstLine(std::string_view text, size_t width) {
  size_t lineLength = std::min(text.find('\n'), text.size());
  if (lineLength >= width) return std::string(text);
  return std::string(width - lineLength, ' ') + std::string(text);
}

}  // namespace

std::string LayOut(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  switch (size % 3) {
    case 0:
      return std::string(input);
    case 1:
      return Padding(utils::kLineBufferSize - size / 2 - size % 97) +
             std::string(input);
    default:
      return WidenFirstLine(input, utils::kMaxLineLength - 1 + size / 3 % 3);
  }
}

}  // namespace fuzz
