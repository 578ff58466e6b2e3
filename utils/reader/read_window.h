#pragma once
// A window of a seekable file kept in memory, so that many short readings at
// places near one another (the blocks of a chain of embedded structs, each
// declared just above the one that embeds it) share one pread(2) instead of
// one each.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace utils {

inline constexpr size_t kReadWindowSize = 65536;

class ReadWindow {
 public:
  /// Reads the file open at `fd`, which must outlive the window. With
  /// `size`, the file ends there for the window (bytes past it are never
  /// read), so a file read whole takes one pread and no second one to see
  /// its end.
  explicit ReadWindow(int fd, std::optional<uint64_t> size = std::nullopt);
  ReadWindow(const ReadWindow&) = delete;
  ReadWindow& operator=(const ReadWindow&) = delete;

  /// Copies up to `size` bytes of the file at `offset` into `into`. A place
  /// outside the window moves it there: centred on the first place, then
  /// reaching on in the direction the places went. Returns the count (0 at
  /// the end of the file), or -1 with errno set when the pread fails.
  ssize_t Read(uint64_t offset, char* into, size_t size);

  /// The descriptor of the file.
  int Fd() const { return fd_; }

 private:
  int fd_;
  std::optional<uint64_t> fileSize_;
  std::unique_ptr<char[]> bytes_;
  uint64_t start_ = 0;  // the file offset of bytes_[0]
  size_t size_ = 0;     // the bytes held
  bool toEnd_ = false;  // the window ends where the file does
};

}  // namespace utils
