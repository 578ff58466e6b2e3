#include "utils/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

// The first "{" or "}" in [data, data+size).
const char* FindBrace(const char* data, size_t size) {
  size_t from = 0;
#ifdef __SSE2__
  const __m128i open = _mm_set1_epi8('{');
  const __m128i close = _mm_set1_epi8('}');
  for (; from + 16 <= size; from += 16) {
    __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close))));
    if (hits != 0) return data + from + __builtin_ctz(hits);
  }
#endif
  for (; from < size; ++from)
    if (data[from] == '{' || data[from] == '}') return data + from;
  return nullptr;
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
  if (needle.size() == 1)
    return NextMatching([c = needle[0]](const char* data, size_t size) {
      return static_cast<const char*>(std::memchr(data, c, size));
    });
  return NextMatching([needle](const char* data, size_t size) {
    return Find(data, size, needle);
  });
}

std::optional<std::string_view> LineReader::NextWithBrace() {
  return NextMatching(FindBrace);
}

template <typename FindIn>
std::optional<std::string_view> LineReader::NextMatching(FindIn find) {
  for (;;) {
    char* data = buffer_.get();
    const char* hit = find(data + begin_, end_ - begin_);
    if (hit == nullptr) {
      // Every complete line in the buffer lacks a match: drop them all.
      const void* lastFeed = memrchr(data + begin_, '\n', end_ - begin_);
      if (lastFeed != nullptr)
        begin_ = static_cast<const char*>(lastFeed) - data + 1;
      scanned_ = end_ - begin_;
      if (!Fill()) return std::nullopt;  // the rest lacks one too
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

void LineReader::CopyTo(int fd, std::string path) {
  copyFd_ = fd;
  copyPath_ = std::move(path);
}

bool LineReader::WriteCopy(const char* data, size_t size) {
  while (size > 0) {
    ssize_t count = write(copyFd_, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ended_ = true;
      error_ = SystemErrorText("write", copyPath_, count < 0 ? errno : ENOSPC);
      return false;
    }
    data += count;
    size -= static_cast<size_t>(count);
  }
  return true;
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
  if (copyFd_ >= 0 &&
      !WriteCopy(buffer_.get() + end_, static_cast<size_t>(count)))
    return false;
  end_ += static_cast<size_t>(count);
  readTotal_ += static_cast<uint64_t>(count);
  return true;
}

}  // namespace utils
