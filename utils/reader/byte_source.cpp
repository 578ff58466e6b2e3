/*
 * Gives bytes from a descriptor, a shared window or a text through one Read, with the kind fixed
 * at construction deciding which. A ModelsBytes hands out such sources, by value and without
 * copying the bytes, so whatever a source points to has to outlive it. Each source counts what it
 * has given; the window and text kinds find their next byte from that count.
 */
#include "utils/reader/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "utils/reader/reading_bounds.h"

namespace utils {

ByteSource ByteSource::OfFile(const OpenFile& file) {
  ByteSource source(Kind::kFile, file.path, 0);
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
      return utils::LineNumberAt(fd_, offset);
    case Kind::kWindow:
      return utils::LineNumberAt(window_->Fd(), offset);
    case Kind::kText:
      break;
  }
  if (start_ != 0 || offset > text_.size()) return std::nullopt;
  return std::count(text_.begin(), text_.begin() + offset, '\n') + 1;
}

std::optional<uint64_t> ByteSource::Size() const {
  // The text is the tail of the whole: 2 bytes held from offset 4 on make a size of 6.
  if (kind_ == Kind::kText) return start_ + text_.size();
  struct stat status;
  int fd = kind_ == Kind::kFile ? fd_ : window_->Fd();
  if (fstat(fd, &status) != 0) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

ssize_t ByteSource::Read(char* into, size_t size) {
  ssize_t count = 0;
  uint64_t at = start_ + done_;
  switch (kind_) {
    case Kind::kFile:
      // The descriptor's own position moves here, so `at` plays no part.
      count = read(fd_, into, size);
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
  // An end or a failure leaves the count as it was, so a later call asks for the same place.
  if (count > 0) done_ += static_cast<uint64_t>(count);
  return count;
}

ModelsBytes ModelsBytes::OfFile(const OpenFile& file,
                                std::optional<uint64_t> size) {
  ModelsBytes bytes;
  bytes.file_ = &file;
  bytes.size_ = size;
  return bytes;
}

ModelsBytes ModelsBytes::OfText(std::string_view text, std::string path) {
  ModelsBytes bytes;
  bytes.text_ = text;
  bytes.path_ = std::move(path);
  return bytes;
}

ByteSource ModelsBytes::FromStart() {
  // Nothing seeks back: a second call goes on where the descriptor then stands.
  if (file_ != nullptr) return ByteSource::OfFile(*file_);
  return ByteSource::OfText(text_, 0, path_);
}

ByteSource ModelsBytes::At(uint64_t offset) {
  // Clamped because substr throws past the end; such an offset gives an empty source.
  if (file_ == nullptr)
    return ByteSource::OfText(text_.substr(std::min(offset, text_.size())),
                              offset, path_);
  // Later calls share this window, which dies with this object.
  if (!window_) window_ = std::make_unique<ReadWindow>(file_->fd, size_);
  return ByteSource::InWindow(*window_, file_->path, offset);
}

}  // namespace utils
