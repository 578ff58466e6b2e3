#include "cmd/ending_signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <set>
#include <thread>

#include "tests/test_support.h"
#include "utils/platform.h"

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

// The signals whose default action ends a process, as the system has them:
// each one raised in a child by EndBySignal, which aborts the child when it
// lives on. Signals that stop a process are no question (and would leave
// the child stopped).
std::set<int> SignalsThatEndAProcess() {
  const std::set<int> stopping = {SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU};
  std::set<int> ending;
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    // glibc keeps two signals below SIGRTMIN to itself.
    if (stopping.count(signal) || sigaction(signal, nullptr, &action) != 0)
      continue;
    test_support::ProcessResult result = test_support::RunInChild([signal] {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      EndBySignal(signal);
    });
    if (result.signal == signal) ending.insert(signal);
  }
  return ending;
}

// A signal left out ends the form without the terminal given back; one
// listed that does not end the process makes the run abort after the form.
TEST(EndingSignals, AreTheSignalsWhoseDefaultEndsTheProcess) {
  std::set<int> ending = SignalsThatEndAProcess();
  std::set<int> listed(EndingSignals().begin(), EndingSignals().end());
  EXPECT_EQ(listed.size(), EndingSignals().size()) << "a signal listed twice";
  std::set<int> notEnding, missed;
  std::set_difference(listed.begin(), listed.end(), ending.begin(),
                      ending.end(), std::inserter(notEnding, notEnding.end()));
  std::set_difference(ending.begin(), ending.end(), listed.begin(),
                      listed.end(), std::inserter(missed, missed.end()));
  EXPECT_EQ(notEnding, std::set<int>{});
#if VUEGEN_LINUX_CALLS
  EXPECT_EQ(missed, std::set<int>{});
#elif defined(__linux__)
  // The POSIX fallbacks know POSIX's signals only, not Linux's own.
  std::set<int> linuxOwn = {SIGSTKFLT, SIGIO, SIGPWR};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    linuxOwn.insert(signal);
  EXPECT_EQ(missed, linuxOwn);
#endif
}

}  // namespace
}  // namespace cmd
