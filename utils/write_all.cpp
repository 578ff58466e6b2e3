/*
 * Sends a buffer through one retry loop that either lets write block or polls against a monotonic
 * deadline. The public function wraps the timed loop in a switch to non-blocking mode and restores
 * errno last.
 */
#include "utils/write_all.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace utils {
namespace {

constexpr long long kNsPerMs = 1000000;

// In nanoseconds: whole milliseconds would end a wait up to one early.
long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 * kNsPerMs + now.tv_nsec;
}

Result<> WriteLoop(int fd, std::string_view bytes, int waitMs) {
  // Fixed once, so partial writes and interrupted polls do not extend the wait.
  long long deadline = waitMs >= 0 ? MonotonicNs() + waitMs * kNsPerMs : 0;
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written == 0) return Failed("write", ENOSPC);
    if (errno == EINTR) continue;
    // A negative wait returns here even on EAGAIN, so its placeholder deadline of 0 is never read.
    if (waitMs < 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      return Failed("write", errno);
    long long left = deadline - MonotonicNs();
    if (left <= 0) return Failed("write", ETIMEDOUT);
    // With 400000 ns left the timeout is 1 ms; 0 would make the loop spin.
    pollfd ready{fd, POLLOUT, 0};
    // Rounded up, and EINTR: the loop looks again.
    poll(&ready, 1, static_cast<int>((left + kNsPerMs - 1) / kNsPerMs));
  }
  return {};
}

}  // namespace

Result<> WriteAll(int fd, std::string_view bytes, int waitMs) {
  int saved = errno;
  Result<> result;
  if (waitMs < 0) {
    result = WriteLoop(fd, bytes, waitMs);
  } else {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
      result = Failed("fcntl", errno);
    } else {
      result = WriteLoop(fd, bytes, waitMs);
      // Writes back the saved flags, so a descriptor that was already non-blocking stays so.
      fcntl(fd, F_SETFL, flags);
    }
  }
  errno = saved;
  return result;
}

}  // namespace utils
