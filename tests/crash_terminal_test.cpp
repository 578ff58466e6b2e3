// A crash while the form is shown: the kernel's fault signals raised for an
// instruction, and abort() as the C library calls it on a broken heap. The
// real vuegen runs in a tmux pane with a wrapper of wget_wch
// (tests/preload/crash_in_form.cpp) that crashes once the form has read a
// Space; the run must end by that signal with the terminal given back.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"

namespace {

using namespace terminal_fixture;
using test_support::TreeListing;

struct CrashCase {
  const char* name;
  const char* how;  // VUEGEN_CRASH
  int signal;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashInTheForm : public Terminal,
                       public testing::WithParamInterface<CrashCase> {};

TEST_P(CrashInTheForm, EndsByItsSignalWithTheTerminalGivenBack) {
  const CrashCase& c = GetParam();
  WriteModels({"Alpha", "Beta"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env =
      preload_env::Preload(VUEGEN_PRELOAD_CRASH) + " VUEGEN_CRASH=" + c.how;
  Start(options);
  WaitForForm();
  ASSERT_EQ(tmux_->Format("#{alternate_on}#{keypad_cursor_flag}"), "11");
  tmux_->SendKeys({"Space"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + c.signal);
  EXPECT_EQ(exit.err, "");
  EXPECT_EQ(TreeListing(project_), before);
  // The modes (icrnl, ixon, opost...), the main screen and its lines, the
  // cursor shown and the cursor keys' normal mode.
  ExpectTerminalRestored();
  EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux_->Format("#{cursor_flag}"), "1");
  EXPECT_EQ(tmux_->Format("#{keypad_cursor_flag}"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, CrashInTheForm,
    testing::Values(CrashCase{"NullPointerWrite", "segv", SIGSEGV},
                    CrashCase{"StackOverflow", "stack", SIGSEGV},
                    CrashCase{"DivisionByZero", "fpe", SIGFPE},
                    CrashCase{"UndefinedInstruction", "ill", SIGILL},
                    CrashCase{"Breakpoint", "trap", SIGTRAP},
                    CrashCase{"ReadPastTheFileEnd", "bus", SIGBUS},
                    CrashCase{"SystemCallTrappedBySeccomp", "sys", SIGSYS},
                    CrashCase{"Abort", "abort", SIGABRT}),
    [](const testing::TestParamInfo<CrashCase>& instance) {
      return instance.param.name;
    });

// vt100 has no alternate screen: as after endwin, the form stays on the
// screen and the shell goes on from the last row, below it; the last row of
// the screen's size when it crashed.
struct NoAlternateCase {
  const char* name;
  int height;  // the window's, once the form is shown
};

void PrintTo(const NoAlternateCase& c, std::ostream* os) { *os << c.name; }

class CrashWithoutAnAlternateScreen
    : public Terminal,
      public testing::WithParamInterface<NoAlternateCase> {};

TEST_P(CrashWithoutAnAlternateScreen, LeavesTheShellOnTheLastRows) {
  const NoAlternateCase& c = GetParam();
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.push_back("Model" + std::to_string(i));
  WriteModels(names);
  RunOptions options;
  options.env = "TERM=vt100 " + preload_env::Preload(VUEGEN_PRELOAD_CRASH) +
                " VUEGEN_CRASH=segv";
  Start(options);
  WaitForForm();
  if (c.height != 24) {
    tmux_->Resize(80, c.height);
    // The form follows: the last element it shows says it has.
    std::string last = " Model" + std::to_string((c.height - 3) / 2);
    tmux_->WaitForScreen(
        "the form redrawn for " + std::to_string(c.height) + " rows",
        [&](const std::string& shown) {
          return shown.find(last + "\n") != std::string::npos;
        });
  }
  tmux_->SendKeys({"Space"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + SIGSEGV);
  EXPECT_EQ(ReadFile(run_ + "/stty.after"), ReadFile(run_ + "/stty.before"));
  std::string screen = tmux_->WaitForScreen(
      "the shell's line after vuegen", [](const std::string& shown) {
        return shown.find("vuegen exited") != std::string::npos;
      });
  std::vector<std::string> rows = tmux::Rows(screen);
  int exited = -1;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    if (rows[row] == "vuegen exited with 139") exited = row;
  // The shell's two lines (its notice of the signal first) scroll the
  // screen by one at most.
  EXPECT_GE(exited, c.height - 2) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, CrashWithoutAnAlternateScreen,
    testing::Values(NoAlternateCase{"AsStarted", 24},
                    NoAlternateCase{"AfterGrowing", 40}),
    [](const testing::TestParamInfo<NoAlternateCase>& instance) {
      return instance.param.name;
    });

}  // namespace
