// LD_PRELOAD wrapper of read and pread for the end-to-end tests: once the
// file VUEGEN_BLOCK_READS_AFTER names exists, a reading of the file
// VUEGEN_BLOCK_READS_OF names (by device and inode, whatever path opened it)
// behaves as a device's with nothing to give: it fails with EAGAIN on a
// non-blocking descriptor and waits for ever on a blocking one.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

bool Blocked(int fd) {
  const char* of = std::getenv("VUEGEN_BLOCK_READS_OF");
  const char* after = std::getenv("VUEGEN_BLOCK_READS_AFTER");
  struct stat blocked, status, flag;
  return of != nullptr && after != nullptr && stat(after, &flag) == 0 &&
         stat(of, &blocked) == 0 && fstat(fd, &status) == 0 &&
         status.st_dev == blocked.st_dev && status.st_ino == blocked.st_ino;
}

// -1 with EAGAIN when non-blocking; otherwise it never returns.
ssize_t NothingToRead(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK)) {
    errno = EAGAIN;
    return -1;
  }
  for (;;) pause();
}

}  // namespace

extern "C" ssize_t read(int fd, void* into, size_t size) {
  static ReadFunction real =
      reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  if (real == nullptr) std::abort();
  if (Blocked(fd)) return NothingToRead(fd);
  return real(fd, into, size);
}

extern "C" ssize_t pread(int fd, void* into, size_t size, off_t offset) {
  static PreadFunction real =
      reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, "pread"));
  if (real == nullptr) std::abort();
  if (Blocked(fd)) return NothingToRead(fd);
  return real(fd, into, size, offset);
}
