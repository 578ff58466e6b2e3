#include "cmd/terminal/terminal_rescue.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace cmd {
namespace {

// A signal handler has nothing but globals to reach: written only outside
// any handler, before `armed` is set, and read by the handler after.
struct Rescue {
  int fd = -1;
  termios modes{};
  char leave[1024] = {};
  std::size_t leaveSize = 0;
};
Rescue rescue;
volatile std::sig_atomic_t armed = 0;

// How long the leaving bytes may wait for a terminal that takes no output
// (Ctrl-S, a reader that has stopped reading): the run must end anyway.
constexpr long kLeaveWaitMs = 500;

long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Writes what the terminal takes within kLeaveWaitMs, never blocking in
// write(2) itself: the descriptor is non-blocking meanwhile.
void WriteWithinWait(int fd, const char* bytes, std::size_t size) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return;
  long deadline = MonotonicMs() + kLeaveWaitMs;
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    long left = deadline - MonotonicMs();
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left <= 0)
      break;
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, static_cast<int>(left));
  }
  fcntl(fd, F_SETFL, flags);
}

}  // namespace

void ArmTerminalRescue(int fd, const termios& modes, std::string_view leave) {
  armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  rescue.fd = fd;
  rescue.modes = modes;
  rescue.leaveSize = std::min(leave.size(), sizeof rescue.leave);
  std::memcpy(rescue.leave, leave.data(), rescue.leaveSize);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  armed = 1;
}

void DisarmTerminalRescue() { armed = 0; }

bool RescueTerminal() {
  if (!armed) return false;
  armed = 0;
  int saved = errno;
  // The modes first: a write that faults or never gets through must not
  // leave the terminal raw. TCSANOW: waiting for output to drain could wait
  // for ever.
  tcsetattr(rescue.fd, TCSANOW, &rescue.modes);
  WriteWithinWait(rescue.fd, rescue.leave, rescue.leaveSize);
  errno = saved;
  return true;
}

}  // namespace cmd
