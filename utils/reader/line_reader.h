#pragma once
// Reads a byte source a run of whole lines at a time, through one fixed
// buffer.
//
// A line ends at a line feed, which belongs to it; the bytes after the last
// line feed form one last line. A line must fit in the buffer together with
// its line feed: at most kMaxLineLength bytes before it, and a last line
// without one is held to the same bound. A longer line, or a failing read,
// ends the reading; the lines before it have been handed over. The reader
// reads only when no whole line is left in the buffer, so it never holds
// more than kLineBufferSize bytes, whatever the size of the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "utils/reader/byte_source.h"

namespace utils {

inline constexpr size_t kLineBufferSize = 65536;
inline constexpr size_t kMaxLineLength = kLineBufferSize - 1;

/// Whole lines of the source and the offset of their first byte in it.
struct LineChunk {
  std::string_view text;
  uint64_t offset = 0;
};

class LineReader {
 public:
  /// Reads `source`, which must outlive the reader. The first read asks for
  /// `firstRead` bytes and each later one for twice as many, up to the
  /// buffer: a short block costs a short read.
  explicit LineReader(ByteSource& source, size_t firstRead = kLineBufferSize);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Reads `source` from its start as a reader made for it would, keeping
  /// the buffer: a scan reads many short places.
  void Restart(ByteSource& source, size_t firstRead);

  /// The whole lines read and not handed over yet, or nothing once the
  /// reading has ended (see Error). The view is valid until the next call.
  std::optional<LineChunk> NextLines();

  /// From now on every byte read is also written to `fd` (named `path` in
  /// error texts), so that a file that can be read only once can be read
  /// again from that copy. A failing write ends the reading like a failing
  /// read ("write <path>: <reason>"), and so does a file longer than
  /// kReadOnceLimit (reading_bounds.h).
  void CopyTo(int fd, std::string path);

  /// After the reading has ended: empty at the end of the source, otherwise
  /// the read's error text ("read <path>: <reason>"), or LineTooLongText
  /// for a line over the bound (reading_bounds.h).
  const std::string& Error() const { return error_; }

  /// The bytes handed over so far.
  uint64_t Consumed() const { return readTotal_ - (end_ - begin_); }

 private:
  // Makes room before the unfinished line and reads more after it; false
  // when nothing more comes: the end of the source or a failure.
  bool Fill();
  bool WriteCopy(const char* data, size_t size);

  ByteSource* source_;
  size_t nextRead_;
  size_t capacity_;  // of buffer_, at most kLineBufferSize
  std::unique_ptr<char[]> buffer_;
  size_t begin_ = 0;        // the first byte not handed over
  size_t end_ = 0;          // the end of the bytes read
  size_t linesEnd_ = 0;     // just past the last line feed read, or 0
  uint64_t readTotal_ = 0;  // bytes read from the source
  bool ended_ = false;
  std::string error_;
  int copyFd_ = -1;
  std::string copyPath_;
};

}  // namespace utils
