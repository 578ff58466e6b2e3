/*
 * Reads a byte source in growing blocks and hands out runs of whole lines as views into one
 * buffer. NextLines gives out what ends in a line feed and calls Fill for more; Fill moves the
 * unfinished line to the front, reads after it and notes where the last line feed stands. A chunk
 * is therefore valid only until the next call. With a copy descriptor set, the bytes read are also
 * written there before their lines are given out.
 */
#include "utils/reader/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "utils/failure.h"
#include "utils/platform.h"
#include "utils/reader/reading_bounds.h"
#include "utils/write_all.h"

namespace utils {

// At least 1, since a read of 0 bytes would pass for the end and doubling 0 stays 0.
LineReader::LineReader(ByteSource& source, size_t firstRead)
    : source_(&source),
      nextRead_(std::clamp<size_t>(firstRead, 1, kLineBufferSize)),
      capacity_(nextRead_),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

// Keeps the buffer at the size it has reached; Fill grows it if the new first read needs more.
void LineReader::Restart(ByteSource& source, size_t firstRead) {
  source_ = &source;
  nextRead_ = std::clamp<size_t>(firstRead, 1, kLineBufferSize);
  begin_ = end_ = linesEnd_ = 0;
  readTotal_ = 0;
  ended_ = false;
  error_.clear();
}

std::optional<LineChunk> LineReader::NextLines() {
  for (;;) {
    if (linesEnd_ > begin_) {
      LineChunk chunk{{buffer_.get() + begin_, linesEnd_ - begin_},
                      source_->Start() + Consumed()};
      begin_ = linesEnd_;
      return chunk;
    }
    if (!Fill()) {
      // After an error the unfinished line is dropped; at a plain end it is given out without a
      // line feed.
      if (!error_.empty() || begin_ == end_) return std::nullopt;
      LineChunk last{{buffer_.get() + begin_, end_ - begin_},
                     source_->Start() + Consumed()};
      begin_ = end_;
      return last;
    }
  }
}

void LineReader::CopyTo(int fd, std::string path) {
  copyFd_ = fd;
  copyPath_ = std::move(path);
}

bool LineReader::WriteCopy(const char* data, size_t size) {
  Result<> written = WriteAll(copyFd_, std::string_view(data, size));
  if (written) return true;
  ended_ = true;
  error_ = SystemErrorText("write", copyPath_, written.error->errnum);
  return false;
}

bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    linesEnd_ = 0;
    begin_ = 0;
  }
  // Grown as the reads grow, so that a short reading (one small model)
  // takes no 64 KiB from the heap; the reads are the same sizes either way.
  if (capacity_ < kLineBufferSize && capacity_ - end_ < nextRead_) {
    // With 100 bytes kept, a capacity of 4096 and a next read of 8192, this gives 8292.
    capacity_ =
        std::min(kLineBufferSize, std::max(capacity_ * 2, end_ + nextRead_));
    auto grown = std::make_unique_for_overwrite<char[]>(capacity_);
    std::memcpy(grown.get(), buffer_.get(), end_);
    buffer_ = std::move(grown);
  }
  // The kept bytes hold no line feed, so a full buffer is one line too long, even if the source
  // ends right there.
  if (end_ == kLineBufferSize) {
    ended_ = true;
    // The bytes before the line are counted again only now: the copy of a
    // file read once holds them.
    uint64_t at = source_->Start() + Consumed();
    error_ = LineTooLongText(source_->Path(), copyFd_ >= 0
                                                  ? LineNumberAt(copyFd_, at)
                                                  : source_->LineNumberAt(at));
    return false;
  }
  ssize_t count;
  do {
    size_t size = std::min(capacity_ - end_, nextRead_);
    count = source_->Read(buffer_.get() + end_, size);
  } while (count < 0 && errno == EINTR);
  nextRead_ = std::min(kLineBufferSize, nextRead_ * 2);
  if (count < 0) {
    ended_ = true;
    error_ = SystemErrorText("read", source_->Path(), errno);
    return false;
  }
  if (count == 0) {
    ended_ = true;
    return false;
  }
  if (copyFd_ >= 0 &&
      readTotal_ + static_cast<uint64_t>(count) > kReadOnceLimit) {
    ended_ = true;
    error_ = ReadOnceTooLongText(source_->Path());
    return false;
  }
  if (copyFd_ >= 0 &&
      !WriteCopy(buffer_.get() + end_, static_cast<size_t>(count)))
    return false;
  // Searching the new bytes is enough, as those kept before them hold no line feed.
  const char* feed =
      FindLastByte(buffer_.get() + end_, static_cast<size_t>(count), '\n');
  end_ += static_cast<size_t>(count);
  if (feed != nullptr)
    linesEnd_ = static_cast<size_t>(feed - buffer_.get()) + 1;
  readTotal_ += static_cast<uint64_t>(count);
  return true;
}

}  // namespace utils
