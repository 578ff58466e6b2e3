/*
 * Keeps a descriptor in a move-only owner and opens paths into it, either plainly or with a test
 * of what was opened. Both opens start again when a signal interrupts them (EINTR) and report
 * other errors through an output argument. A file that passes the type test can still lie on a
 * kernel file system, which is a separate question put to the open handle.
 */
#include "utils/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "utils/failure.h"
#include "utils/platform.h"

namespace utils {

OpenFile::OpenFile(int descriptor, std::string name)
    : fd(descriptor), path(std::move(name)) {}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), path(std::move(other.path)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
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

std::optional<OpenFile> OpenFileToScan(const std::string& path,
                                       struct stat* status,
                                       std::string* failure) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *failure = SystemErrorText("open", path, errno);
    return std::nullopt;
  }
  // The handle owns the descriptor from here on, so both failure returns below close it.
  OpenFile file(fd, path);
  if (fstat(fd, status) != 0) {
    *failure = SystemErrorText("fstat", path, errno);
    return std::nullopt;
  }
  if (!S_ISREG(status->st_mode) && !S_ISDIR(status->st_mode)) {
    *failure = "open " + path + ": not a regular file";
    return std::nullopt;
  }
  // Left non-blocking: a file whose reading would wait (a FUSE file, a
  // device that calls itself regular) fails its read at once instead.
  return file;
}

bool OnKernelFileSystem(const OpenFile& file, std::string* failure) {
  const char* kernels = KernelFileSystem(file.fd, file.path);
  if (kernels == nullptr) return false;
  *failure = "open " + file.path + ": not a regular file (on " + kernels + ")";
  return true;
}

}  // namespace utils
