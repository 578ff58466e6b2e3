// LD_PRELOAD wrapper of pread for the end-to-end tests: a pread of the file
// VUEGEN_FAIL_PREAD_OF names (by device and inode) whose range would take
// in the byte at offset VUEGEN_FAIL_PREAD_AT fails with EIO, as a disk's bad
// sector would. read(2) is left alone, so the listing reads the file whole
// and only a reading at a place meets the fault.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

bool Faulty(int fd, size_t size, off_t offset) {
  static struct stat faulty;
  static int known = -1;
  static long long at = -1;
  if (known < 0) {
    const char* path = std::getenv("VUEGEN_FAIL_PREAD_OF");
    const char* where = std::getenv("VUEGEN_FAIL_PREAD_AT");
    known = path != nullptr && where != nullptr && stat(path, &faulty) == 0;
    if (known == 1) at = std::atoll(where);
  }
  struct stat status;
  return known == 1 && offset <= at &&
         at < offset + static_cast<long long>(size) &&
         fstat(fd, &status) == 0 && status.st_dev == faulty.st_dev &&
         status.st_ino == faulty.st_ino;
}

ssize_t FailingPread(const char* name, int fd, void* into, size_t size,
                     off_t offset) {
  static PreadFunction real =
      reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) std::abort();
  if (Faulty(fd, size, offset)) {
    errno = EIO;
    return -1;
  }
  return real(fd, into, size, offset);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* into, size_t size, off_t offset) {
  return FailingPread("pread", fd, into, size, offset);
}

extern "C" ssize_t pread64(int fd, void* into, size_t size, off_t offset) {
  return FailingPread("pread64", fd, into, size, offset);
}
