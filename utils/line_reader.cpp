/*
 * Hands out lines as views into one buffer, looking for each among the bytes held and calling Fill
 * while it is incomplete. Fill slides the unfinished line to the front, reads behind it through
 * ReadMore and, when a copy is kept, writes the new bytes there before counting them as read. Once
 * ended_ is set, Fill reads no more, and TakeRest decides whether the leftover bytes form a last
 * line.
 */
#include "utils/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "utils/failure.h"
#include "utils/platform.h"
#include "utils/reading_bounds.h"

namespace utils {
LineReader::LineReader(const OpenFile& file)
    : file_(file),
      buffer_(std::make_unique_for_overwrite<char[]>(kLineBufferSize)) {}

// The clamp keeps the first read at one byte or more, since Fill takes a count of 0 for the end of
// the file.
LineReader::LineReader(const OpenFile& file, uint64_t offset, size_t firstRead,
                       ReadWindow* window)
    : file_(file),
      buffer_(std::make_unique_for_overwrite<char[]>(kLineBufferSize)),
      window_(window),
      positioned_(true),
      start_(offset),
      nextRead_(std::clamp<size_t>(firstRead, 1, kLineBufferSize)) {}

void LineReader::Restart(uint64_t offset, size_t firstRead) {
  begin_ = scanned_ = end_ = linesEnd_ = 0;
  readTotal_ = 0;
  ended_ = false;
  error_.clear();
  start_ = offset;
  lineStart_ = 0;
  nextRead_ = std::clamp<size_t>(firstRead, 1, kLineBufferSize);
}

std::optional<std::string_view> LineReader::Next() {
  for (;;) {
    const char* from = buffer_.get() + begin_ + scanned_;
    const void* feed = std::memchr(from, '\n', end_ - begin_ - scanned_);
    if (feed != nullptr)
      return TakeLine(static_cast<const char*>(feed) - buffer_.get());
    // The search after a refill resumes at the new bytes, so a long line arriving in small pieces
    // is not scanned again from its start.
    scanned_ = end_ - begin_;
    if (!Fill()) return TakeRest();
  }
}

std::optional<std::string_view> LineReader::NextTopLevel(GoLexer& lexer) {
  for (;;) {
    // Only whole lines are lexed, so that no token is cut by a refill.
    if (linesEnd_ > begin_) {
      std::string_view lines(buffer_.get() + begin_, linesEnd_ - begin_);
      size_t at = LexToTopLevelLine(lexer, lines);
      if (at < lines.size()) {
        begin_ += at;
        scanned_ = 0;
        // Finds its line feed without a refill, because `lines` ends in one and `at` lies before
        // its end; so there is a line to dereference.
        std::optional<std::string_view> line = Next();
        LexLine(lexer, *line);
        return line;
      }
      begin_ = linesEnd_;
      scanned_ = end_ - begin_;
    }
    if (!Fill()) {
      // Taken before LexLine moves the state: a last line "x {" begins at depth 0 but leaves depth
      // 1.
      bool atTopLevel = lexer.AtTopLevel();
      std::optional<std::string_view> last = TakeRest();
      if (!last) return std::nullopt;
      LexLine(lexer, *last);
      if (atTopLevel) return last;
      return std::nullopt;
    }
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
      // A count of 0 sets no errno, so it is reported as a full device.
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
  // Computed before begin_ moves: with start_ 100, 50 bytes read and 20 still held, the line
  // begins at 130.
  lineStart_ = start_ + readTotal_ - (end_ - begin_);
  begin_ = lineEnd < end_ ? lineEnd + 1 : lineEnd;
  scanned_ = 0;
  if (lineEnd < end_ && !line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> LineReader::TakeRest() {
  // After a failure the unfinished line is withheld, as it may be cut short.
  if (!error_.empty() || begin_ == end_) return std::nullopt;
  return TakeLine(end_);
}

ssize_t LineReader::ReadMore() {
  char* into = buffer_.get() + end_;
  size_t size = std::min(kLineBufferSize - end_, nextRead_);
  nextRead_ = std::min(kLineBufferSize, nextRead_ * 2);
  if (window_ != nullptr) return window_->Read(start_ + readTotal_, into, size);
  if (positioned_)
    return pread(file_.fd, into, size, static_cast<off_t>(start_ + readTotal_));
  return read(file_.fd, into, size);
}

bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    linesEnd_ = linesEnd_ > begin_ ? linesEnd_ - begin_ : 0;
    begin_ = 0;
  }
  // After the slide, a full buffer is one line of 65,536 bytes without its line feed. A line of
  // 65,535 still leaves a byte for the feed, or for the read that finds the end.
  if (end_ == kLineBufferSize) {
    ended_ = true;
    // The bytes before the line are counted again only now: the copy of a
    // file read once holds them.
    error_ = LineTooLongText(
        file_.path,
        LineNumberAt(copyFd_ >= 0 ? copyFd_ : file_.fd, NextLineStart()));
    return false;
  }
  ssize_t count;
  do {
    count = ReadMore();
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
      readTotal_ + static_cast<uint64_t>(count) > kReadOnceLimit) {
    ended_ = true;
    error_ = ReadOnceTooLongText(file_.path);
    return false;
  }
  if (copyFd_ >= 0 &&
      !WriteCopy(buffer_.get() + end_, static_cast<size_t>(count)))
    return false;
  const char* feed =
      FindLastByte(buffer_.get() + end_, static_cast<size_t>(count), '\n');
  end_ += static_cast<size_t>(count);
  if (feed != nullptr) linesEnd_ = feed - buffer_.get() + 1;
  readTotal_ += static_cast<uint64_t>(count);
  return true;
}

}  // namespace utils
