// LD_PRELOAD wrapper of read and pread for the end-to-end tests: counts what
// the program reads from the file VUEGEN_COUNT_READS_OF names (by device and
// inode, whatever path opened it) and keeps in VUEGEN_COUNT_READS_TO, after
// every such read, the line "<bytes> <from start>": the bytes read, and the
// reads that began at the file's first byte, one for each reading of it from
// its start.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

uint64_t bytes = 0, fromStart = 0;

bool IsCounted(int fd) {
  static struct stat counted;
  static int known = -1;
  if (known < 0) {
    const char* path = std::getenv("VUEGEN_COUNT_READS_OF");
    known = path != nullptr && stat(path, &counted) == 0;
  }
  struct stat status;
  return known == 1 && fstat(fd, &status) == 0 &&
         status.st_dev == counted.st_dev && status.st_ino == counted.st_ino;
}

void Count(ssize_t result, bool atStart) {
  if (result < 0) return;
  bytes += static_cast<uint64_t>(result);
  fromStart += atStart;
  const char* to = std::getenv("VUEGEN_COUNT_READS_TO");
  if (to == nullptr) return;
  int fd = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  char line[64];
  int size = std::snprintf(line, sizeof line, "%llu %llu\n",
                           static_cast<unsigned long long>(bytes),
                           static_cast<unsigned long long>(fromStart));
  if (write(fd, line, static_cast<size_t>(size)) != size) std::abort();
  close(fd);
}

ssize_t CountedPread(const char* name, int fd, void* into, size_t size,
                     off_t offset) {
  static PreadFunction real =
      reinterpret_cast<PreadFunction>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) std::abort();
  ssize_t result = real(fd, into, size, offset);
  int saved = errno;
  if (IsCounted(fd)) Count(result, offset == 0);
  errno = saved;
  return result;
}

}  // namespace

extern "C" ssize_t read(int fd, void* into, size_t size) {
  static ReadFunction real =
      reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  if (real == nullptr) std::abort();
  bool counted = IsCounted(fd);
  bool atStart = counted && lseek(fd, 0, SEEK_CUR) == 0;
  ssize_t result = real(fd, into, size);
  int saved = errno;
  if (counted) Count(result, atStart);
  errno = saved;
  return result;
}

extern "C" ssize_t pread(int fd, void* into, size_t size, off_t offset) {
  return CountedPread("pread", fd, into, size, offset);
}

extern "C" ssize_t pread64(int fd, void* into, size_t size, off_t offset) {
  return CountedPread("pread64", fd, into, size, offset);
}
