#include "cmd/held_signals.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "cmd/ending_signals.h"
#include "tests/test_support.h"

namespace cmd {
namespace {

void NoCoreFile() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Each ending signal sent while a holder lives waits for it, then ends the
// process by its default action.
TEST(HeldSignals, EveryEndingSignalWaitsForTheHolderThenEndsTheProcess) {
  for (int signal : EndingSignals()) {
    SCOPED_TRACE(strsignal(signal));
    test_support::ProcessResult result = test_support::RunInChild([signal] {
      NoCoreFile();
      std::signal(signal, SIG_DFL);  // the sanitizers handle some
      {
        HeldSignals held;
        kill(getpid(), signal);
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, signal)) std::fputs("held\n", stderr);
      }
      std::fputs("not ended\n", stderr);
    });
    EXPECT_EQ(result.signal, signal);
    EXPECT_EQ(result.err, "held\n");
  }
}

// A fault of the program's own is not held: it ends the process at once.
TEST(HeldSignals, RealFaultIsNotHeld) {
  test_support::ProcessResult result = test_support::RunInChild([] {
    NoCoreFile();
    void* page =
        mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    HeldSignals held;
    *static_cast<volatile char*>(page) = 1;
    std::fputs("went on\n", stderr);
  });
  EXPECT_EQ(result.signal, SIGSEGV);
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace cmd
