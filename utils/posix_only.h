#pragma once
// What the portable build (VUEGEN_PORTABLE, on Linux) forces before the
// first line of every product file but utils/platform.cpp: those files see
// POSIX.1-2008 with its XSI option (which curses and sigaltstack need), as
// macOS and the BSDs have it, and not a name that only Linux or glibc has,
// so that one used outside platform.cpp stops that build.

// glibc shows its GNU and BSD names when asked to: g++ asks for all of them
// (_GNU_SOURCE), ncursesw's pkg-config flags for the BSD ones. Asked before
// any system header is read, as glibc decides at its first.
#undef _GNU_SOURCE
#undef _DEFAULT_SOURCE
#undef _BSD_SOURCE
#undef _SVID_SOURCE
#undef _ATFILE_SOURCE
#undef _LARGEFILE64_SOURCE
#undef _POSIX_C_SOURCE
#undef _XOPEN_SOURCE
#undef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE 700

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// libstdc++ was built for glibc with its GNU names, and its headers call
// these: declared as glibc declares them, for those headers alone.
#ifdef __GLIBC__
extern "C" {
long int syscall(long int, ...) noexcept;
int pthread_cond_clockwait(pthread_cond_t*, pthread_mutex_t*, clockid_t,
                           const struct timespec*);
int pthread_mutex_clocklock(pthread_mutex_t*, clockid_t,
                            const struct timespec*) noexcept;
int pthread_rwlock_clockrdlock(pthread_rwlock_t*, clockid_t,
                               const struct timespec*) noexcept;
int pthread_rwlock_clockwrlock(pthread_rwlock_t*, clockid_t,
                               const struct timespec*) noexcept;
}
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#endif

// What glibc shows to POSIX all the same: Linux's own clocks and signals,
// the file times by the names macOS lacks, what the headers only Linux has
// declare (no feature test hides it), and the calls declared above.
#undef CLOCK_REALTIME_COARSE
#undef CLOCK_MONOTONIC_COARSE
#undef CLOCK_MONOTONIC_RAW
#undef CLOCK_BOOTTIME
#undef CLOCK_BOOTTIME_ALARM
#undef CLOCK_REALTIME_ALARM
#undef CLOCK_TAI
#undef SIGSTKFLT
#undef SIGPWR
#undef SIGPOLL
#pragma GCC poison CLOCK_REALTIME_COARSE CLOCK_MONOTONIC_COARSE
#pragma GCC poison CLOCK_MONOTONIC_RAW CLOCK_BOOTTIME CLOCK_BOOTTIME_ALARM
#pragma GCC poison CLOCK_REALTIME_ALARM CLOCK_TAI
#pragma GCC poison SIGSTKFLT SIGPWR SIGPOLL
#pragma GCC poison st_atim st_mtim st_ctim
#pragma GCC poison statfs fstatfs sysinfo prctl getauxval getrandom
#pragma GCC poison PROC_SUPER_MAGIC SYSFS_MAGIC DEBUGFS_MAGIC TRACEFS_MAGIC
#pragma GCC poison SECURITYFS_MAGIC CGROUP_SUPER_MAGIC CGROUP2_SUPER_MAGIC
#pragma GCC poison epoll_create epoll_create1 epoll_ctl epoll_wait
#pragma GCC poison inotify_init inotify_init1 inotify_add_watch
#pragma GCC poison signalfd timerfd_create eventfd sendfile
#pragma GCC poison backtrace backtrace_symbols backtrace_symbols_fd
#pragma GCC poison mallinfo mallinfo2 malloc_usable_size malloc_trim mallopt
#pragma GCC poison syscall pthread_cond_clockwait pthread_mutex_clocklock
#pragma GCC poison pthread_rwlock_clockrdlock pthread_rwlock_clockwrlock
