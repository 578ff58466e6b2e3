#include "cmd/terminal/terminal_rescue.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "utils/write_all.h"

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
constexpr int kLeaveWaitMs = 500;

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
  (void)utils::WriteAll(rescue.fd, {rescue.leave, rescue.leaveSize},
                        kLeaveWaitMs);
  errno = saved;
  return true;
}

}  // namespace cmd
