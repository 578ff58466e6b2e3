#include "utils/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "utils/failure.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace utils {
namespace {

// The first occurrence of `needle` (two bytes or more) in [data, data+size).
// glibc's memmem is several times slower than testing sixteen positions at
// once for the needle's first two bytes and its last one, and the listing of
// a large models file is bound by this search.
const char* Find(const char* data, size_t size, std::string_view needle) {
  size_t from = 0;
#ifdef __SSE2__
  const size_t last = needle.size() - 1;
  const __m128i byte0 = _mm_set1_epi8(needle[0]);
  const __m128i byte1 = _mm_set1_epi8(needle[1]);
  const __m128i byteLast = _mm_set1_epi8(needle[last]);
  auto matches = [&](size_t offset, __m128i byte) {
    return _mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + offset)), byte);
  };
  for (; from + last + 16 <= size; from += 16) {
    __m128i all = _mm_and_si128(
        _mm_and_si128(matches(from, byte0), matches(from + 1, byte1)),
        matches(from + last, byteLast));
    for (auto candidates = static_cast<unsigned>(_mm_movemask_epi8(all));
         candidates != 0; candidates &= candidates - 1) {
      const char* hit = data + from + __builtin_ctz(candidates);
      if (std::memcmp(hit, needle.data(), last) == 0) return hit;
    }
  }
#endif
  return static_cast<const char*>(
      memmem(data + from, size - from, needle.data(), needle.size()));
}

}  // namespace

LineReader::LineReader(const OpenFile& file)
    : file_(file),
      buffer_(std::make_unique_for_overwrite<char[]>(kLineBufferSize)) {}

std::optional<std::string_view> LineReader::Next() {
  for (;;) {
    const char* from = buffer_.get() + begin_ + scanned_;
    const void* feed = std::memchr(from, '\n', end_ - begin_ - scanned_);
    if (feed != nullptr)
      return TakeLine(static_cast<const char*>(feed) - buffer_.get());
    scanned_ = end_ - begin_;
    if (!Fill()) return TakeRest();
  }
}

std::optional<std::string_view> LineReader::NextContaining(
    std::string_view needle) {
  if (needle.empty()) return Next();
  for (;;) {
    char* data = buffer_.get();
    const char* hit = needle.size() == 1
                          ? static_cast<const char*>(std::memchr(
                                data + begin_, needle[0], end_ - begin_))
                          : Find(data + begin_, end_ - begin_, needle);
    if (hit == nullptr) {
      // Every complete line in the buffer lacks the needle: drop them all.
      const void* lastFeed = memrchr(data + begin_, '\n', end_ - begin_);
      if (lastFeed != nullptr)
        begin_ = static_cast<const char*>(lastFeed) - data + 1;
      scanned_ = end_ - begin_;
      if (!Fill()) return std::nullopt;  // the rest lacks the needle too
      continue;
    }
    size_t at = hit - data;
    const void* feedBefore = memrchr(data + begin_, '\n', at - begin_);
    if (feedBefore != nullptr)
      begin_ = static_cast<const char*>(feedBefore) - data + 1;
    const void* feed = std::memchr(data + at, '\n', end_ - at);
    if (feed != nullptr) return TakeLine(static_cast<const char*>(feed) - data);
    scanned_ = end_ - begin_;
    if (!Fill()) return TakeRest();
  }
}

std::string_view LineReader::TakeLine(size_t lineEnd) {
  std::string_view line(buffer_.get() + begin_, lineEnd - begin_);
  begin_ = lineEnd < end_ ? lineEnd + 1 : lineEnd;
  scanned_ = 0;
  if (lineEnd < end_ && !line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> LineReader::TakeRest() {
  if (!error_.empty() || begin_ == end_) return std::nullopt;
  return TakeLine(end_);
}

bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == kLineBufferSize) {
    ended_ = true;
    error_ = kLineTooLong;
    return false;
  }
  ssize_t count;
  do {
    count = read(file_.fd, buffer_.get() + end_, kLineBufferSize - end_);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    ended_ = true;
    error_ = SystemErrorText("read", file_.path, errno);
    return false;
  }
  if (count == 0) {
    ended_ = true;
    return false;
  }
  end_ += static_cast<size_t>(count);
  readTotal_ += static_cast<uint64_t>(count);
  return true;
}

}  // namespace utils
