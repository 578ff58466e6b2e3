#include "cmd/terminal/terminal_rescue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "cmd/terminal/ending_signals.h"
#include "test_support.h"

namespace cmd {
namespace {

constexpr char kLeave[] = "\x1b(B\x1b[m\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l";

// A pseudo-terminal in its default (cooked) modes, as a shell leaves it.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ >= 0) tcgetattr(slave_, &cooked_);
  }
  ~Pty() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return slave_ >= 0; }
  int slave() const { return slave_; }
  const termios& cooked() const { return cooked_; }

  void MakeRaw() {
    termios raw = cooked_;
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }

  // Whether the slave's modes are the cooked ones again.
  bool Cooked() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_iflag == cooked_.c_iflag && now.c_oflag == cooked_.c_oflag &&
           now.c_lflag == cooked_.c_lflag && now.c_cflag == cooked_.c_cflag;
  }

  // What was written to the slave, waited for up to `wait`.
  std::string Written(std::chrono::milliseconds wait) const {
    std::string text;
    pollfd ready{master_, POLLIN, 0};
    while (poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
      char buffer[256];
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      wait = std::chrono::milliseconds(50);  // the rest comes at once
    }
    return text;
  }

 private:
  int master_ = -1, slave_ = -1;
  termios cooked_{};
};

TEST(TerminalRescue, GivesBackTheModesAndWritesTheLeavingBytesOnce) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  ArmTerminalRescue(pty.slave(), pty.cooked(), kLeave);
  pty.MakeRaw();
  RescueTerminal();
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Written(std::chrono::seconds(2)), kLeave);
  pty.MakeRaw();
  RescueTerminal();
  EXPECT_FALSE(pty.Cooked());
  EXPECT_EQ(pty.Written(std::chrono::milliseconds(50)), "");
}

TEST(TerminalRescue, DoesNothingOnceDisarmed) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  ArmTerminalRescue(pty.slave(), pty.cooked(), kLeave);
  pty.MakeRaw();
  DisarmTerminalRescue();
  RescueTerminal();
  EXPECT_FALSE(pty.Cooked());
  EXPECT_EQ(pty.Written(std::chrono::milliseconds(50)), "");
}

// The handler of the ending signals tells the program's own abort() from
// a SIGABRT another process sends: only the first is a crash, given back
// at once and ended by; the second is noted for the form's loop.
TEST(TerminalRescue, OwnAbortIsGivenBackFromTheHandler) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  test_support::ProcessResult result = test_support::RunInChild([&pty] {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    SavedSignals saved;
    ArmTerminalRescue(pty.slave(), pty.cooked(), kLeave);
    pty.MakeRaw();
    CatchEndingSignals(saved);
    std::abort();
  });
  EXPECT_EQ(result.signal, SIGABRT);
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Written(std::chrono::seconds(2)), kLeave);
}

TEST(TerminalRescue, AbortSentByAnotherProcessIsOnlyNoted) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  test_support::ProcessResult result = test_support::RunInChild([&pty] {
    SavedSignals saved;
    ArmTerminalRescue(pty.slave(), pty.cooked(), kLeave);
    pty.MakeRaw();
    CatchEndingSignals(saved);
    pid_t sender = fork();
    if (sender == 0) {
      kill(getppid(), SIGABRT);
      _exit(0);
    }
    waitpid(sender, nullptr, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (CaughtSignal() != SIGABRT &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _exit(CaughtSignal() == SIGABRT ? 0 : 3);
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(pty.Cooked());
  EXPECT_EQ(pty.Written(std::chrono::milliseconds(50)), "");
}

}  // namespace
}  // namespace cmd
