// One file, with each call's two forms side by side: which form is built
// depends on the call (musl has memfd_create but not strerrordesc_np), and
// a reader sees at once what a fallback gives up.

#include "utils/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>  // before the glibc test: it defines __GLIBC__
#include <string_view>

#if VUEGEN_LINUX_CALLS
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#endif
#include <climits>
#ifdef __APPLE__
#include <xlocale.h>
#endif
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define VUEGEN_BACKTRACE 1
#else
#define VUEGEN_BACKTRACE 0
#endif

#if !defined(VUEGEN_PORTABLE) && defined(__GLIBC__) && \
    (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
#define VUEGEN_GLIBC_DESCRIPTIONS 1
#else
#define VUEGEN_GLIBC_DESCRIPTIONS 0
#endif

namespace utils {
namespace {

#if !VUEGEN_LINUX_CALLS
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}
#endif

#if !VUEGEN_GLIBC_DESCRIPTIONS
// strerror_r comes in two forms: XSI's returns 0 and fills the buffer, GNU's
// (glibc with _GNU_SOURCE, which g++ sets) returns the text.
[[maybe_unused]] const char* StrerrorText(int result, const char* buffer) {
  // XSI's nonzero result means that the buffer may hold no usable text; the nullptr becomes an
  // empty description in ErrorDescription.
  return result == 0 ? buffer : nullptr;
}
// The type that strerror_r returns picks this overload. The buffer is ignored, because GNU's form
// may return a text of its own and leave the buffer unfilled.
[[maybe_unused]] const char* StrerrorText(const char* result, const char*) {
  return result;
}
#endif

}  // namespace

Result<int> MakeUnnamedFile() {
#if VUEGEN_LINUX_CALLS
  int fd = memfd_create("vuegen-models", MFD_CLOEXEC);
  if (fd < 0) return Failed("memfd_create", errno);
  return {fd, {}};
#else
  std::string name = TemporaryFolder() + "/vuegen-models-XXXXXX";
  // mkstemp writes the name it chose over the six X in place, so `name` must be writable, and it
  // then holds what unlink needs.
  int fd = mkstemp(name.data());
  if (fd < 0) return Failed("mkstemp", errno);
  if (unlink(name.c_str()) != 0) {
    // Takes errno before close, which may overwrite it.
    Failed failed("unlink", errno);
    close(fd);
    return failed;
  }
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return {fd, {}};
#endif
}

int OpenFolderHandle(int atFd, const char* path) {
#if VUEGEN_LINUX_CALLS
  constexpr int kAccess = O_PATH;
#else
  constexpr int kAccess = O_RDONLY;
#endif
  return openat(atFd, path, kAccess | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int OpenFollowingNoLink(int atFd, const char* path, int flags, unsigned mode) {
#if VUEGEN_LINUX_CALLS
  open_how how{};
  how.flags = static_cast<uint64_t>(flags);
  // openat2 is stricter than open: a nonzero mode with flags that create no file fails with
  // EINVAL, so a caller that only opens must pass 0.
  how.mode = mode;
  how.resolve = RESOLVE_NO_SYMLINKS;
  int fd;
  do {
    fd = static_cast<int>(syscall(SYS_openat2, atFd, path, &how, sizeof how));
  } while (fd < 0 && errno == EINTR);
  // A seccomp filter that does not know openat2 refuses it with EPERM.
  if (fd < 0 && errno == EPERM) errno = ENOSYS;
  return fd;
#else
  (void)atFd, (void)path, (void)flags, (void)mode;
  errno = ENOSYS;
  return -1;
#endif
}

const char* FindLastByte(const char* data, std::size_t size, char byte) {
#if VUEGEN_LINUX_CALLS
  return static_cast<const char*>(memrchr(data, byte, size));
#else
  // `i` is one past the byte tested, so the unsigned count stops at 0 without wrapping: size 3
  // tests indexes 2, 1 and 0, and size 0 tests none.
  for (std::size_t i = size; i > 0; --i)
    if (data[i - 1] == byte) return data + i - 1;
  return nullptr;
#endif
}

void AdviseHugePages(const void* begin, const void* end) {
#if VUEGEN_LINUX_CALLS
  static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounds the start up and the end down to page bounds, since madvise needs an aligned start and
  // the edge pages may hold other data. With 4096-byte pages, 5000 to 13000 becomes 8192 to 12288,
  // one page.
  uintptr_t first =
      (reinterpret_cast<uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
  uintptr_t last = reinterpret_cast<uintptr_t>(end) & ~(kPage - 1);
  // A range inside one page ends up reversed: 100 to 200 gives first 4096 and last 0, and the
  // unsigned length would wrap to a huge one.
  if (last > first)
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)begin;
  (void)end;
#endif
}

const char* KernelFileSystem(int fd, const std::string& path) {
#if VUEGEN_LINUX_CALLS
  (void)path;
  struct statfs status;
  // A failed query gives the same nullptr as an ordinary file system, so a caller cannot tell the
  // two apart.
  if (fstatfs(fd, &status) != 0) return nullptr;
  switch (status.f_type) {
    case PROC_SUPER_MAGIC:
      return "proc";
    case SYSFS_MAGIC:
      return "sysfs";
    case DEBUGFS_MAGIC:
      return "debugfs";
    case TRACEFS_MAGIC:
      return "tracefs";
    case SECURITYFS_MAGIC:
      return "securityfs";
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
      return "cgroup";
    default:
      return nullptr;
  }
#else
  (void)fd;
  char resolved[PATH_MAX];
  // Resolving first lets a link elsewhere that leads into /proc or /sys be recognised; a path that
  // no longer resolves counts as an ordinary file.
  if (realpath(path.c_str(), resolved) == nullptr) return nullptr;
  std::string_view at(resolved);
  // The slash in the prefix keeps a sibling such as /process from matching, so the folder itself
  // needs its own comparison.
  if (at == "/proc" || at.starts_with("/proc/")) return "proc";
  if (at == "/sys" || at.starts_with("/sys/")) return "sysfs";
  return nullptr;
#endif
}

std::vector<int> SystemEndingSignals() {
  std::vector<int> signals;
#if VUEGEN_LINUX_CALLS
  signals = {SIGSTKFLT, SIGIO, SIGPWR};
  // The C library settles SIGRTMIN and SIGRTMAX at run time, so these signals are gathered by a
  // loop rather than listed as constants.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    signals.push_back(signal);
#elif defined(SIGEMT)
  signals = {SIGEMT};
#endif
  return signals;
}

std::string ErrorDescription(int errnum) {
#if VUEGEN_GLIBC_DESCRIPTIONS
  const char* description = strerrordesc_np(errnum);
  return description != nullptr ? description : "";
#else
  // The C locale has no translations: its texts are the English ones.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // uselocale switches this thread alone and returns the locale to put back. If newlocale failed,
  // nothing is switched or restored, and the text comes in the thread's current locale.
  locale_t before = cLocale != locale_t{} ? uselocale(cLocale) : locale_t{};
  char buffer[256] = "";
  const char* text =
      StrerrorText(strerror_r(errnum, buffer, sizeof buffer), buffer);
  // Copied before the locale is put back, as the text may lie in the local buffer or in the
  // library's own storage.
  std::string description = text != nullptr ? text : "";
  if (before != locale_t{}) uselocale(before);
  return description;
#endif
}

FileTimes TimesOf(const struct stat& status) {
#if VUEGEN_LINUX_CALLS
  return {status.st_mtim, status.st_ctim};
#else
  // With the nanoseconds at 0, two changes within the same second give equal times.
  return {{status.st_mtime, 0}, {status.st_ctime, 0}};
#endif
}

Result<timespec> FileClockNow() {
#if VUEGEN_LINUX_CALLS
  constexpr clockid_t kClock = CLOCK_REALTIME_COARSE;
#else
  constexpr clockid_t kClock = CLOCK_REALTIME;
#endif
  timespec now{};
  if (clock_gettime(kClock, &now) != 0) return Failed("clock_gettime", errno);
  return {now, {}};
}

int ActiveCalls(void** frames, int max) {
#if VUEGEN_BACKTRACE
  return backtrace(frames, max);
#else
  (void)frames;
  (void)max;
  return 0;
#endif
}

SymbolAt SymbolAround(const void* address) {
  Dl_info info{};
  // dladdr can find the library that holds the address and still no symbol, leaving dli_sname
  // null; both cases return the empty default. A name that is found belongs to the loaded library
  // and is not copied here.
  if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) return {};
  return {info.dli_sname, info.dli_saddr};
}

}  // namespace utils
