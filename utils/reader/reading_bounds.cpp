/*
 * Builds the messages for a line or a read-once file that passes its bound, and finds a line's
 * number by counting the line feeds before its offset.
 */
#include "utils/reader/reading_bounds.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "utils/reader/line_reader.h"

namespace utils {
namespace {

// 65535 as "65,535".
std::string GroupedDigits(uint64_t number) {
  std::string digits = std::to_string(number);
  // Commas go in from the right, so the places still to come don't shift: 1000000 becomes 1000,000
  // and then 1,000,000.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

std::string LineTooLongText(std::string_view path,
                            std::optional<uint64_t> line) {
  std::string which =
      line ? "line " + std::to_string(*line) + " is" : std::string("a line is");
  return "read " + std::string(path) + ": " + which + " longer than " +
         GroupedDigits(kMaxLineLength) + " bytes";
}

std::string ReadOnceTooLongText(std::string_view path) {
  static_assert(kReadOnceLimit == uint64_t{1} << 30, "the text says 1 GiB");
  return "read " + std::string(path) + ": longer than 1 GiB";
}

std::optional<uint64_t> LineNumberAt(int fd, uint64_t offset) {
  constexpr size_t kChunk = 1 << 16;
  auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  uint64_t feeds = 0;
  for (uint64_t at = 0; at < offset;) {
    // Capped at `offset`, so a line feed at or after it isn't counted.
    size_t size = static_cast<size_t>(std::min<uint64_t>(kChunk, offset - at));
    ssize_t got = pread(fd, buffer.get(), size, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes here means the file ends before `offset`, which gives no number, just as a failed
    // read does.
    if (got <= 0) return std::nullopt;
    feeds += static_cast<uint64_t>(
        std::count(buffer.get(), buffer.get() + got, '\n'));
    at += static_cast<uint64_t>(got);
  }
  return feeds + 1;
}

}  // namespace utils
