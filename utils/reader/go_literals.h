#pragma once
// The ends of Go's short literals and line comments, found byte by byte:
// most are a few bytes long, which costs less than the classes of their
// blocks. Shared by the scanner and the block walks, which must end them
// alike.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utils {

inline constexpr size_t kShortLiteral = 24;

/// Moves `at`, just after the `quote` that begins an interpreted string or
/// rune in `data` (of `size` bytes), past its closing quote (`closed` set)
/// or to the line feed that leaves it open; a backslash takes the byte
/// after it with it, unless that is a line feed. False when neither comes
/// within about kShortLiteral bytes, `at` then where the search goes on.
inline bool PastShortLiteral(const char* data, size_t size, size_t& at,
                             char quote, bool& closed) {
  size_t head = size - at < kShortLiteral ? size : at + kShortLiteral;
  while (at < head) {
    char c = data[at++];
    if (c == quote) {
      closed = true;
      return true;
    }
    if (c == '\n') {
      closed = false;
      --at;
      return true;
    }
    if (c == '\\' && at < size && data[at] != '\n') ++at;
  }
  return false;
}

/// The line feed that ends the line comment at `at`, which belongs to the
/// code after it; SIZE_MAX when `data` ends first.
inline size_t LineCommentEnd(const char* data, size_t size, size_t at) {
  const void* feed = std::memchr(data + at, '\n', size - at);
  return feed == nullptr
             ? SIZE_MAX
             : static_cast<size_t>(static_cast<const char*>(feed) - data);
}

}  // namespace utils
