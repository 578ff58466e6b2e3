#include "utils/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace utils {

OpenFile::OpenFile(int descriptor, std::string name)
    : fd(descriptor), path(std::move(name)) {}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), path(std::move(other.path)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) close(fd);
    fd = std::exchange(other.fd, -1);
    path = std::move(other.path);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd >= 0) close(fd);
}

std::optional<OpenFile> OpenForReading(const std::string& path, int* errnum) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *errnum = errno;
    return std::nullopt;
  }
  return OpenFile(fd, path);
}

}  // namespace utils
