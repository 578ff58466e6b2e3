#include "cmd/ending_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace cmd {
namespace {

// A fault the kernel raises while the ending signals are caught must still
// end the process by that signal: noted and returned from, the faulting
// instruction would run again for ever.
TEST(EndingSignals, RealFaultEndsTheProcess) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SavedSignals saved;
    CatchEndingSignals(saved);
    __builtin_trap();  // SIGILL from the kernel
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the fault did not end the process";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGILL);
}

}  // namespace
}  // namespace cmd
