// Every way out of the terminal gives it back: a signal at each step of
// taking it over, a fault in ncurses' write to it, a fault in the crash
// rescue's own write, and a terminal that takes no output. The moments are
// fixed by the wrappers of tests/preload/terminal_steps.cpp (and
// crash_in_form.cpp), not raced.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"

namespace {

using namespace terminal_fixture;
using test_support::TreeListing;

std::string Steps(const std::string& words) {
  return preload_env::Preload(VUEGEN_PRELOAD_TERMINAL_STEPS) + " " + words;
}

// The calls that take the terminal over, in the order the session makes
// them.
const char* const kSetUpSteps[] = {"newterm",     "raw",        "noecho",
                                   "keypad",      "define_key", "curs_set",
                                   "set_escdelay"};

struct StepSignal {
  std::string step;
  const char* signalName;
  int signal;
};

void PrintTo(const StepSignal& c, std::ostream* os) {
  *os << c.step << "_" << c.signalName;
}

class SignalWhileTakingTheTerminal
    : public Terminal,
      public testing::WithParamInterface<StepSignal> {};

TEST_P(SignalWhileTakingTheTerminal, EndsByItWithTheTerminalGivenBack) {
  const StepSignal& c = GetParam();
  WriteModels({"Alpha"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env = Steps("VUEGEN_STEP=" + c.step +
                      " VUEGEN_STEP_SIGNAL=" + std::to_string(c.signal));
  Start(options);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + c.signal);
  EXPECT_EQ(exit.err, "");
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
  EXPECT_EQ(tmux_->Format("#{alternate_on}#{cursor_flag}"), "01");
}

std::vector<StepSignal> StepSignals() {
  const std::pair<const char*, int> signals[] = {{"Quit", SIGQUIT},
                                                 {"Hangup", SIGHUP},
                                                 {"Term", SIGTERM},
                                                 {"User1", SIGUSR1},
                                                 {"Interrupt", SIGINT}};
  std::vector<StepSignal> cases;
  for (const char* step : kSetUpSteps)
    for (auto [name, signal] : signals) cases.push_back({step, name, signal});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SignalWhileTakingTheTerminal, testing::ValuesIn(StepSignals()),
    [](const testing::TestParamInfo<StepSignal>& instance) {
      return instance.param.step + "_" + instance.param.signalName;
    });

// A fault in the write that hides the cursor, before the form is drawn.
TEST_F(Terminal, FaultInTheTerminalWriteGivesTheTerminalBack) {
  WriteModels({"Alpha"});
  RunOptions options;
  options.env = Steps("VUEGEN_STEP=curs_set VUEGEN_STEP_FAULT=segv");
  Start(options);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + SIGSEGV);
  EXPECT_EQ(exit.err, "");
  ExpectTerminalRestored();
  EXPECT_EQ(tmux_->Format("#{alternate_on}#{cursor_flag}"), "01");
}

// The rescue's own write faults too: the modes are back all the same, and
// the run ends by the first crash's signal.
struct RescueFault {
  const char* name;
  const char* step;
};

void PrintTo(const RescueFault& c, std::ostream* os) { *os << c.name; }

class FaultInTheRescue : public Terminal,
                         public testing::WithParamInterface<RescueFault> {};

TEST_P(FaultInTheRescue, EndsByTheFirstSignalWithTheModesBack) {
  WriteModels({"Alpha"});
  RunOptions options;
  options.env = Steps(std::string("VUEGEN_STEP=") + GetParam().step +
                      " VUEGEN_STEP_FAULT=fpe VUEGEN_RESCUE_FAULT=segv");
  Start(options);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + SIGFPE);
  EXPECT_EQ(ReadFile(run_ + "/stty.after"), ReadFile(run_ + "/stty.before"));
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, FaultInTheRescue,
    testing::Values(RescueFault{"WhileTakingTheTerminal", "curs_set"},
                    RescueFault{"WhileTheFormIsShown", "wget_wch"}),
    [](const testing::TestParamInfo<RescueFault>& instance) {
      return instance.param.name;
    });

// The pane's terminal stopped as Ctrl-S stops it: writes to it wait until
// it is started again, which this does on every path out.
class StoppedOutput {
 public:
  explicit StoppedOutput(const std::string& tty) {
    fd_ = open(tty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    stopped_ = fd_ >= 0 && tcflow(fd_, TCOOFF) == 0;
  }
  ~StoppedOutput() { Start(); }
  StoppedOutput(const StoppedOutput&) = delete;
  StoppedOutput& operator=(const StoppedOutput&) = delete;

  bool stopped() const { return stopped_; }
  void Start() {
    if (fd_ < 0) return;
    tcflow(fd_, TCOON);
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool stopped_ = false;
};

struct StalledCase {
  const char* name;
  int signal;
  bool crash;  // a fault in the form, from a Space; otherwise kill(signal)
};

void PrintTo(const StalledCase& c, std::ostream* os) { *os << c.name; }

class TerminalTakingNoOutput : public Terminal,
                               public testing::WithParamInterface<StalledCase> {
};

TEST_P(TerminalTakingNoOutput, DoesNotHoldTheEndUp) {
  const StalledCase& c = GetParam();
  WriteModels({"Alpha"});
  RunOptions options;
  if (c.crash)
    options.env =
        preload_env::Preload(VUEGEN_PRELOAD_CRASH) + " VUEGEN_CRASH=segv";
  Start(options);
  WaitForForm();
  pid_t pid = VuegenPid();
  StoppedOutput output(tmux_->Format("#{pane_tty}"));
  ASSERT_TRUE(output.stopped());
  if (c.crash) {
    tmux_->SendKeys({"Space"});
  } else {
    ASSERT_EQ(kill(pid, c.signal), 0);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (tmux::Running(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  bool endedWhileStopped = !tmux::Running(pid);
  output.Start();
  EXPECT_TRUE(endedWhileStopped) << "vuegen still ran 5 s after the signal";
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + c.signal);
  EXPECT_EQ(ReadFile(run_ + "/stty.after"), ReadFile(run_ + "/stty.before"));
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalTakingNoOutput,
    testing::Values(StalledCase{"Term", SIGTERM, false},
                    StalledCase{"Fault", SIGSEGV, true}),
    [](const testing::TestParamInfo<StalledCase>& instance) {
      return instance.param.name;
    });

}  // namespace
