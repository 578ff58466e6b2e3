#pragma once
// The calls that only Linux (or glibc) has, each beside the POSIX fallback
// that macOS and the BSDs build. VUEGEN_PORTABLE (the CMake option of that
// name) builds the fallbacks on Linux too, so that the tests run them.

#include <string>
#include <vector>

#if defined(__linux__) && !defined(VUEGEN_PORTABLE)
#define VUEGEN_LINUX_CALLS 1
#else
#define VUEGEN_LINUX_CALLS 0
#endif

namespace utils {

/// A new empty file, open for reading and writing and closed on exec, that
/// no folder lists, so that it goes away with its last descriptor. Linux:
/// memfd_create. Otherwise: mkstemp in $TMPDIR (/tmp when that is unset or
/// empty), unlinked at once. On failure -1, with errno set and `*failedCall`
/// the call that failed: "memfd_create", "mkstemp" or "unlink".
int MakeUnnamedFile(const char** failedCall);

/// A descriptor, closed on exec, of the folder `path` (relative to `atFd`,
/// which may be AT_FDCWD), for the *at calls; a link as the last component
/// is refused (ELOOP). Linux: O_PATH, which needs no read right on the
/// folder. Otherwise the folder is opened for reading, so one that may not
/// be read fails (EACCES). On failure -1, with errno set.
int OpenFolderHandle(int atFd, const char* path);

/// The signals besides POSIX's whose default action ends the process:
/// Linux: SIGSTKFLT, SIGIO, SIGPWR and the real-time signals SIGRTMIN to
/// SIGRTMAX. Otherwise SIGEMT where the system has it (macOS, the BSDs).
std::vector<int> SystemEndingSignals();

/// The system's description of `errnum` as the C locale words it ("No such
/// file or directory"), whatever the locale; empty when the system has none
/// for that number. glibc 2.32 on: strerrordesc_np. Otherwise strerror_r
/// under the C locale.
std::string ErrorDescription(int errnum);

}  // namespace utils
