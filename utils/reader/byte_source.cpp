#include "utils/reader/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "utils/reader/reading_bounds.h"

namespace utils {

ByteSource ByteSource::OfFile(const OpenFile& file) {
  ByteSource source(Kind::kFile, file.path, 0);
  source.fd_ = file.fd;
  return source;
}

ByteSource ByteSource::AtOffset(const OpenFile& file, uint64_t offset) {
  ByteSource source(Kind::kPositioned, file.path, offset);
  source.fd_ = file.fd;
  return source;
}

ByteSource ByteSource::InWindow(ReadWindow& window, const std::string& path,
                                uint64_t offset) {
  ByteSource source(Kind::kWindow, path, offset);
  source.window_ = &window;
  return source;
}

ByteSource ByteSource::OfText(std::string_view text, uint64_t offset,
                              const std::string& path) {
  ByteSource source(Kind::kText, path, offset);
  source.text_ = text;
  return source;
}

std::optional<uint64_t> ByteSource::LineNumberAt(uint64_t offset) const {
  switch (kind_) {
    case Kind::kFile:
    case Kind::kPositioned:
      return utils::LineNumberAt(fd_, offset);
    case Kind::kWindow:
      return utils::LineNumberAt(window_->Fd(), offset);
    case Kind::kText:
      break;
  }
  if (start_ != 0 || offset > text_.size()) return std::nullopt;
  return std::count(text_.begin(), text_.begin() + offset, '\n') + 1;
}

ssize_t ByteSource::Read(char* into, size_t size) {
  ssize_t count = 0;
  uint64_t at = start_ + done_;
  switch (kind_) {
    case Kind::kFile:
      count = read(fd_, into, size);
      break;
    case Kind::kPositioned:
      count = pread(fd_, into, size, static_cast<off_t>(at));
      break;
    case Kind::kWindow:
      count = window_->Read(at, into, size);
      break;
    case Kind::kText: {
      size_t left = done_ < text_.size() ? text_.size() - done_ : 0;
      count = static_cast<ssize_t>(std::min(size, left));
      std::memcpy(into, text_.data() + done_, static_cast<size_t>(count));
      break;
    }
  }
  if (count > 0) done_ += static_cast<uint64_t>(count);
  return count;
}

}  // namespace utils
