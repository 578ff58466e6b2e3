#pragma once
// Reads an open file line by line through one fixed buffer.
//
// A line ends at a line feed, which is not part of it; a carriage return right
// before the line feed is dropped as well. The bytes after the last line feed
// form one last line, so an empty file has no lines and a final line feed adds
// none. A line must fit in the buffer together with its line feed: at most
// kMaxLineLength bytes (a dropped carriage return counts), and a last line
// without a line feed is held to the same bound. A longer line, or a failing
// read(2), ends the reading; the lines before it have been handed over.
//
// Lines are views into the buffer, valid until the next call. The reader
// only reads more when the current line is not complete in the buffer, so it
// never holds more than kLineBufferSize bytes, whatever the file's size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "utils/go_lexer.h"
#include "utils/open_file.h"
#include "utils/read_window.h"

namespace utils {

inline constexpr size_t kLineBufferSize = 65536;
inline constexpr size_t kMaxLineLength = kLineBufferSize - 1;

class LineReader {
 public:
  /// Reads `file` from its current position; `file` must outlive the reader.
  explicit LineReader(const OpenFile& file);
  /// Reads `file` from byte `offset` on with pread(2), leaving its position
  /// alone, or through `window` when given. The first read asks for
  /// `firstRead` bytes and each later one for twice as many, up to the
  /// buffer: a short block costs a short read.
  LineReader(const OpenFile& file, uint64_t offset, size_t firstRead,
             ReadWindow* window = nullptr);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// For a reader given an offset: starts again at `offset` as a reader made
  /// there would, keeping the buffer.
  void Restart(uint64_t offset, size_t firstRead);

  /// The next line, or nothing once the reading has ended (see Error).
  std::optional<std::string_view> Next();

  /// The next line that begins at the top level by `lexer`, which is moved
  /// over it and every line before it (see go_lexer.h); those lines are
  /// passed over unseen, lexed a buffer at a time. `lexer` must stand at the
  /// start of the current line. Ends, and fails, exactly where a run of Next
  /// calls would.
  std::optional<std::string_view> NextTopLevel(GoLexer& lexer);

  /// From now on every byte read is also written to `fd` (named `path` in
  /// error texts), so that a file that can be read only once can be read
  /// again from that copy. A failing write ends the reading like a failing
  /// read ("write <path>: <reason>"), and so does a file longer than
  /// kReadOnceLimit (utils/reading_bounds.h).
  void CopyTo(int fd, std::string path);

  /// After the reading has ended: empty at the end of the file, otherwise
  /// the read's error text ("read <path>: <reason>"), or LineTooLongText
  /// for a line over the bound (utils/reading_bounds.h).
  const std::string& Error() const { return error_; }

  /// The bytes handed over or passed over so far, line feeds included.
  uint64_t Consumed() const { return readTotal_ - (end_ - begin_); }

  /// Where the line handed over last begins: its offset in the file for a
  /// reader given an offset, from the first byte read otherwise.
  uint64_t LineStart() const { return lineStart_; }

  /// Where the next line begins, counted as LineStart is.
  uint64_t NextLineStart() const { return start_ + Consumed(); }

 private:
  // Makes room before the unfinished line and reads more bytes after it.
  // False when nothing more comes: the end of the file or a failure.
  bool Fill();
  // Hands over [begin_, lineEnd) and moves past its line feed, if any.
  std::string_view TakeLine(size_t lineEnd);
  // The last line at the end of the file, or nothing.
  std::optional<std::string_view> TakeRest();
  // One read(2), pread(2) or window read into the buffer's free room; the
  // count, or -1 with errno set.
  ssize_t ReadMore();
  // Writes `size` bytes from `data` to the copy; false (and error_ set) when
  // the write fails.
  bool WriteCopy(const char* data, size_t size);

  const OpenFile& file_;
  std::unique_ptr<char[]> buffer_;
  ReadWindow* window_ = nullptr;
  bool positioned_ = false;  // pread(2) at start_ + readTotal_
  uint64_t start_ = 0;
  size_t nextRead_ = kLineBufferSize;
  uint64_t lineStart_ = 0;
  size_t begin_ = 0;        // start of the current line
  size_t scanned_ = 0;      // bytes from begin_ on known to hold no line feed
  size_t end_ = 0;          // end of the bytes read
  size_t linesEnd_ = 0;     // just past the last line feed read, or 0
  uint64_t readTotal_ = 0;  // bytes read from the file
  bool ended_ = false;      // end of the file reached, or a failure met
  std::string error_;
  int copyFd_ = -1;
  std::string copyPath_;
};

}  // namespace utils
