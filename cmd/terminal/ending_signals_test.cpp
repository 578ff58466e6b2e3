#include "cmd/terminal/ending_signals.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <thread>

#include "test_support.h"
#include "utils/platform.h"

namespace cmd {
namespace {

void NoCoreFile() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

struct CrashCase {
  const char* name;
  void (*crash)();
  int signal;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

void Breakpoint() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("int3");
#elif defined(__aarch64__)
  asm volatile("brk #0");
#endif
}

class Crash : public testing::TestWithParam<CrashCase> {};

// A crash while the ending signals are caught ends the process by its
// signal, with a core where cores are files in the working folder: a fault
// noted and returned from would strike again for ever, a breakpoint would run
// on, and an abort() noted would end the run with the terminal still raw.
TEST_P(Crash, EndsTheProcessByItsSignalWithACore) {
  const CrashCase& c = GetParam();
  test_support::TempDir dir;  // where the core goes
  // Cores only into that folder: none for a system's collector, none cut.
  rlimit limit{};
  getrlimit(RLIMIT_CORE, &limit);
  bool cores = test_support::ReadFile("/proc/sys/kernel/core_pattern")
                       .rfind("core", 0) == 0 &&
               (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= 1u << 30);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(3);
    rlimit core{cores ? limit.rlim_max : 0, limit.rlim_max};
    setrlimit(RLIMIT_CORE, &core);
    SavedSignals saved;
    CatchEndingSignals(saved);
    c.crash();
    _exit(4);
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the crash did not end the process";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.signal);
  if (cores) {
    EXPECT_TRUE(WCOREDUMP(status));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EndingSignals, Crash,
    testing::Values(CrashCase{"UndefinedInstruction", [] { __builtin_trap(); },
                              SIGILL},
                    CrashCase{"Breakpoint", Breakpoint, SIGTRAP},
                    CrashCase{"Abort", [] { std::abort(); }, SIGABRT}),
    [](const testing::TestParamInfo<CrashCase>& instance) {
      return instance.param.name;
    });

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
      NoCoreFile();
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

// Each ending signal sent while the handlers are on is only noted, and
// ends the process by its default action at the next EndIfSignalled. (A
// SIGABRT the process sends itself is abort()'s, a crash: not noted.)
TEST(EndIfSignalled, EveryCaughtSignalWaitsForItThenEndsTheProcess) {
  for (int signal : EndingSignals()) {
    if (signal == SIGABRT) continue;
    SCOPED_TRACE(strsignal(signal));
    test_support::ProcessResult result = test_support::RunInChild([signal] {
      NoCoreFile();
      std::signal(signal, SIG_DFL);  // the sanitizers handle some
      SavedSignals saved;
      CatchEndingSignals(saved);
      kill(getpid(), signal);
      if (CaughtSignal() == signal) std::fputs("noted\n", stderr);
      EndIfSignalled();
      std::fputs("not ended\n", stderr);
    });
    EXPECT_EQ(result.signal, signal);
    EXPECT_EQ(result.err, "noted\n");
  }
}

// Nothing noted: the process goes on.
TEST(EndIfSignalled, WithNothingCaughtReturns) {
  test_support::ProcessResult result = test_support::RunInChild([] {
    SavedSignals saved;
    CatchEndingSignals(saved);
    EndIfSignalled();
    std::fputs("went on\n", stderr);
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "went on\n");
}

extern "C" void OwnHandler(int) {}

struct DispositionCase {
  const char* name;
  void (*before)(int);  // SIG_DFL, SIG_IGN or a handler
  bool caught;          // replaced while the handlers are on
};

void PrintTo(const DispositionCase& c, std::ostream* os) { *os << c.name; }

class Disposition : public testing::TestWithParam<DispositionCase> {};

// What a signal had before is what it has again once the saved signals go,
// and only an ignored one is left alone meanwhile; SIGWINCH, which ncurses
// takes over, comes back too. Each check writes a letter, so the child's
// output says which one failed.
TEST_P(Disposition, IsPutBackAndOnlyAnIgnoredOneStaysMeanwhile) {
  const DispositionCase& c = GetParam();
  test_support::ProcessResult result = test_support::RunInChild([&c] {
    auto handlerOf = [](int signal) {
      struct sigaction now {};
      sigaction(signal, nullptr, &now);
      return now;
    };
    std::signal(SIGUSR1, c.before);
    std::signal(SIGWINCH, OwnHandler);
    {
      SavedSignals saved;
      CatchEndingSignals(saved);
      struct sigaction during = handlerOf(SIGUSR1);
      bool noting = (during.sa_flags & SA_SIGINFO) != 0;
      if (noting != c.caught) std::fputs("a", stderr);
      if (!c.caught && during.sa_handler != c.before) std::fputs("b", stderr);
      // Sent while caught: noted; while ignored: dropped.
      kill(getpid(), SIGUSR1);
      if ((CaughtSignal() == SIGUSR1) != c.caught) std::fputs("c", stderr);
      std::signal(SIGWINCH, SIG_DFL);  // as ncurses would change it
    }
    struct sigaction after = handlerOf(SIGUSR1);
    if ((after.sa_flags & SA_SIGINFO) || after.sa_handler != c.before)
      std::fputs("d", stderr);
    if (handlerOf(SIGWINCH).sa_handler != OwnHandler) std::fputs("e", stderr);
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    SavedSignals, Disposition,
    testing::Values(DispositionCase{"Default", SIG_DFL, true},
                    DispositionCase{"Ignored", SIG_IGN, false},
                    DispositionCase{"OwnHandler", OwnHandler, true}),
    [](const testing::TestParamInfo<DispositionCase>& instance) {
      return instance.param.name;
    });

// Saved signals never caught put nothing back: a handler set meanwhile
// stays (the run's are made before it knows whether a form is shown).
TEST(SavedSignals, NeverCaughtChangeNothing) {
  test_support::ProcessResult result = test_support::RunInChild([] {
    {
      SavedSignals saved;
      std::signal(SIGUSR2, OwnHandler);
    }
    struct sigaction after {};
    sigaction(SIGUSR2, nullptr, &after);
    if (after.sa_handler != OwnHandler) std::fputs("put back\n", stderr);
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// A fault of the program's own is not deferred: it ends the process at once.
TEST(EndIfSignalled, RealFaultIsNotDeferred) {
  test_support::ProcessResult result = test_support::RunInChild([] {
    NoCoreFile();
    void* page =
        mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    SavedSignals saved;
    CatchEndingSignals(saved);
    *static_cast<volatile char*>(page) = 1;
    std::fputs("went on\n", stderr);
  });
  EXPECT_EQ(result.signal, SIGSEGV);
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace cmd
