// Memory running out: in the tool's own code it is the abort "panic: out of
// memory" once the terminal has been given back; in ncurses it is the
// terminal's failure, with the cause. The real vuegen runs in a tmux pane
// with its address space capped by a wrapper of newterm
// (tests/preload/memory_cap_at_newterm.cpp).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"
#include "utils/failure.h"

namespace {

using namespace terminal_fixture;
using test_support::TreeListing;

struct Releases {
  ~Releases() { std::fputs("released\n", stderr); }
};

TEST(OutOfMemory, IsTheAbortAfterEverythingIsReleased) {
  test_support::ProcessResult result = test_support::RunInChild([] {
    try {
      std::_Exit(utils::RunReportingFailure([] {
        Releases held;
        throw std::bad_alloc();
      }));
    } catch (...) {
      std::fputs("escaped\n", stderr);
      std::_Exit(99);
    }
  });
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "released\npanic: out of memory\n");
}

// Enough names that the form's own tables need more than the headroom.
std::string ManyModels() {
  std::string text = "package models\n\n";
  for (int i = 0; i < 300000; ++i)
    text += "type Model" + std::to_string(i) + " struct {\n}\n";
  return text;
}

struct CapCase {
  const char* name;
  bool manyModels;
  const char* when;  // the cap before or after newterm
  const char* headroomKib;
  std::string err;    // the first line of stderr
  bool traceFollows;  // or that line alone
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class MemoryCapped : public Terminal,
                     public testing::WithParamInterface<CapCase> {};

TEST_P(MemoryCapped, EndsWithTheTerminalRestored) {
#ifdef VUEGEN_SANITIZED
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: "
                  "RLIMIT_AS cannot cap it";
#endif
  const CapCase& c = GetParam();
  if (c.manyModels)
    test_support::WriteFile(project_ + "/models.go", ManyModels());
  else
    WriteModels({"Alpha", "Beta"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env = "TERM=xterm-256color " +
                preload_env::Preload(VUEGEN_PRELOAD_MEMORY_CAP) +
                " VUEGEN_MEMORY_CAP=" + c.when +
                " VUEGEN_MEMORY_HEADROOM_KIB=" + c.headroomKib;
  Start(options);

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  if (c.traceFollows)
    EXPECT_EQ(exit.err.substr(0, c.err.size()), c.err) << exit.err;
  else
    EXPECT_EQ(exit.err, c.err);
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, MemoryCapped,
    testing::Values(
        // The form's tables of 300,000 names do not fit: one line, no trace.
        CapCase{"InTheForm", true, "after", "256", "panic: out of memory\n",
                false},
        CapCase{"InNcurses", false, "before", "0",
                "panic: cannot set up the terminal: newterm failed for "
                "terminal type \"xterm-256color\" (80x24): cannot allocate "
                "memory\n",
                true}),
    [](const testing::TestParamInfo<CapCase>& instance) {
      return instance.param.name;
    });

}  // namespace
