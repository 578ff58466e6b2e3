#pragma once
// The calls that only Linux (or glibc) has, or that POSIX has not, each
// beside the fallback that other systems build; no other product file makes
// them. VUEGEN_PORTABLE (the CMake option of that name) builds the fallbacks
// on Linux too, so that the tests run them, and compiles every other product
// file against POSIX alone (utils/posix_only.h), so that it cannot.

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "utils/result.h"

#if defined(__linux__) && !defined(VUEGEN_PORTABLE)
#define VUEGEN_LINUX_CALLS 1
#else
#define VUEGEN_LINUX_CALLS 0
#endif

// The line reader's SSE2 search; without it the plain one, which arm64
// builds, and which VUEGEN_PORTABLE builds so that the tests run it.
#if defined(__SSE2__) && !defined(VUEGEN_PORTABLE)
#define VUEGEN_SSE2_SEARCH 1
#else
#define VUEGEN_SSE2_SEARCH 0
#endif

namespace utils {

/// A new empty file, open for reading and writing and closed on exec, that
/// no folder lists, so that it goes away with its last descriptor: its
/// descriptor. Linux: memfd_create. Otherwise: mkstemp in $TMPDIR (/tmp when
/// that is unset or empty), unlinked at once. The error's operation is the
/// call that failed: "memfd_create", "mkstemp" or "unlink".
Result<int> MakeUnnamedFile();

/// A descriptor, closed on exec, of the folder `path` (relative to `atFd`,
/// which may be AT_FDCWD), for the *at calls; a link as the last component
/// is refused (ELOOP). Linux: O_PATH, which needs no read right on the
/// folder. Otherwise the folder is opened for reading, so one that may not
/// be read fails (EACCES). On failure -1, with errno set.
int OpenFolderHandle(int atFd, const char* path);

/// Opens `path` (relative to `atFd`, which may be AT_FDCWD) with `flags`
/// and `mode`, following a symbolic link at none of its components (one
/// anywhere fails the open, ELOOP). Linux 5.6 on: openat2 with
/// RESOLVE_NO_SYMLINKS, one call. Otherwise, and where the kernel or a
/// filter refuses openat2: -1 with errno ENOSYS, and the caller opens the
/// folder without following a link (OpenFolderHandle) and the file in it.
int OpenFollowingNoLink(int atFd, const char* path, int flags, unsigned mode);

/// Whether OpenFollowingNoLink can work here at all (the POSIX fallback
/// never does), so that a caller can hold the folder at once instead.
inline constexpr bool kOpensFollowingNoLink = VUEGEN_LINUX_CALLS;

/// The last byte equal to `byte` in [data, data + size), or nullptr. Linux:
/// memrchr, which macOS lacks. Otherwise a loop from the end.
const char* FindLastByte(const char* data, std::size_t size, char byte);

/// Asks for huge pages behind the whole pages within [begin, end), one page
/// fault per 2 MiB instead of per 4 KiB where the system allows. Linux:
/// madvise(MADV_HUGEPAGE). Otherwise nothing. A hint only: nothing fails.
void AdviseHugePages(const void* begin, const void* end);

/// The file system of the file open as `fd` (by `path`) when the kernel
/// makes its files up as they are read, so that a reading may block (as
/// /proc/kmsg does) or give other bytes each time: "proc", "sysfs",
/// "debugfs", "tracefs", "securityfs" or "cgroup"; nullptr for any other.
/// Linux: fstatfs's f_type. Otherwise what `path` resolves to, under /proc
/// or /sys.
const char* KernelFileSystem(int fd, const std::string& path);

/// The signals besides POSIX's whose default action ends the process:
/// Linux: SIGSTKFLT, SIGIO, SIGPWR and the real-time signals SIGRTMIN to
/// SIGRTMAX. Otherwise SIGEMT where the system has it (macOS, the BSDs).
std::vector<int> SystemEndingSignals();

/// The system's description of `errnum` as the C locale words it ("No such
/// file or directory"), whatever the locale; empty when the system has none
/// for that number. glibc 2.32 on: strerrordesc_np. Otherwise strerror_r
/// under the C locale.
std::string ErrorDescription(int errnum);

/// The last modification and the last status change of the file that
/// `status` describes. Linux: st_mtim and st_ctim, to the nanosecond.
/// Otherwise whole seconds (st_mtime, st_ctime), the one form every POSIX
/// system has (macOS names the precise ones st_mtimespec).
struct FileTimes {
  timespec modified{};
  timespec changed{};
};
FileTimes TimesOf(const struct stat& status);

/// Now, by the clock that file systems stamp a change with. Linux:
/// CLOCK_REALTIME_COARSE, the one they stamp with, so that a change made
/// after the call is stamped with this time or a later one (the precise
/// clock runs up to a tick ahead of it). Otherwise CLOCK_REALTIME, which may
/// run ahead as far; IdentityBeforeReading trusts the whole seconds that
/// TimesOf gives there only two seconds on.
Result<timespec> FileClockNow();

/// The return addresses of the calls active in the caller, innermost first,
/// at most `max` of them, into `frames`: their number. Where the C library
/// has backtrace(3) (glibc, macOS, the BSDs, so the portable build too):
/// that. Otherwise (musl) none.
int ActiveCalls(void** frames, int max);

/// The symbol that the executable, or a library it loaded, exports around
/// `address`: its name (mangled, or a C name) and where its code starts; an
/// empty name and nullptr when none does. dladdr(3), which glibc, musl,
/// macOS and the BSDs have and POSIX has not.
struct SymbolAt {
  const char* name = "";
  const void* start = nullptr;
};
SymbolAt SymbolAround(const void* address);

}  // namespace utils
