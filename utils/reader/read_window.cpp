#include "utils/reader/read_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace utils {
namespace {

// Where a window that must hold `offset` begins: centred on it at first;
// then, for a place below the window that holds [start, start + size), the
// window just below that one, and for a place above it, the window just
// after it, so that readings that go one way read each byte about once. A
// place further away gets a window that reaches on from it the same way.
uint64_t Start(uint64_t offset, uint64_t start, size_t size) {
  constexpr uint64_t kWindow = kReadWindowSize;
  constexpr uint64_t kOtherSide = kWindow / 16;
  auto below = [](uint64_t at, uint64_t by) { return at > by ? at - by : 0; };
  if (size == 0) return below(offset, kWindow / 2);
  if (offset < start)
    return start - offset <= kWindow ? below(start, kWindow)
                                     : below(offset, kWindow - kOtherSide);
  uint64_t end = start + size;
  return offset - end < kWindow ? end : below(offset, kOtherSide);
}

}  // namespace

ReadWindow::ReadWindow(int fd, std::optional<uint64_t> size)
    : fd_(fd),
      fileSize_(size),
      // A small file's window is the file: no heap grown and trimmed again
      // for each model.
      bytes_(std::make_unique_for_overwrite<char[]>(std::min<uint64_t>(
          kReadWindowSize, size.value_or(kReadWindowSize)))) {}

ssize_t ReadWindow::Read(uint64_t offset, char* into, size_t size) {
  bool inside = offset >= start_ && offset - start_ < size_;
  if (!inside && !(toEnd_ && offset >= start_ && offset - start_ >= size_)) {
    uint64_t from = Start(offset, start_, size_);
    size_t got = 0;
    size_t want = kReadWindowSize;
    if (fileSize_)
      want =
          *fileSize_ > from ? std::min<uint64_t>(want, *fileSize_ - from) : 0;
    while (got < want) {
      ssize_t count = pread(fd_, bytes_.get() + got, want - got,
                            static_cast<off_t>(from + got));
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        size_ = 0;  // nothing held is trusted after a failure
        return -1;
      }
      if (count == 0) break;
      got += static_cast<size_t>(count);
    }
    start_ = from;
    size_ = got;
    toEnd_ = got < want || want < kReadWindowSize;
  }
  if (offset < start_ || offset - start_ >= size_) return 0;
  size_t count = std::min<uint64_t>(size, start_ + size_ - offset);
  std::memcpy(into, bytes_.get() + (offset - start_), count);
  return static_cast<ssize_t>(count);
}

}  // namespace utils
