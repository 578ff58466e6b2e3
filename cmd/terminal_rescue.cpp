#include "cmd/terminal_rescue.h"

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

void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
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

void RescueTerminal() {
  if (!armed) return;
  armed = 0;
  int saved = errno;
  WriteAll(rescue.fd, rescue.leave, rescue.leaveSize);
  // TCSANOW: waiting for output to drain could wait for ever in a crash.
  tcsetattr(rescue.fd, TCSANOW, &rescue.modes);
  errno = saved;
}

}  // namespace cmd
