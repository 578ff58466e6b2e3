#pragma once
// Writing a whole buffer to a descriptor, the one loop for files and the
// terminal alike.

#include <string_view>

#include "utils/result.h"

namespace utils {

/// WriteAll's `waitMs` for writing as write(2) does, blocking for as long as
/// the descriptor takes (a regular file's case).
inline constexpr int kWaitAsWriteDoes = -1;

/// Writes all of `bytes` to `fd`, continuing a write the system cuts short
/// or a signal interrupts (EINTR). Async-signal-safe: it calls only write,
/// fcntl, poll and clock_gettime, allocates nothing and leaves errno as it
/// found it, so a signal handler may use it.
///
/// With `waitMs` >= 0 it never blocks in write itself: the descriptor's
/// file is non-blocking meanwhile (O_NONBLOCK, put back before returning),
/// and it waits for the descriptor to take more for at most `waitMs` in all;
/// bytes still left then fail the write with ETIMEDOUT.
///
/// A write that takes no byte of a non-empty rest and reports no error is a
/// failure with ENOSPC (there is no room for another byte: trying again
/// would loop for ever). Failures: {"write", errno}, {"fcntl", errno} when
/// the descriptor's mode cannot be read or set; what was written before
/// stays written.
Result<> WriteAll(int fd, std::string_view bytes,
                  int waitMs = kWaitAsWriteDoes);

}  // namespace utils
