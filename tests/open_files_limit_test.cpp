// No file descriptor left for the terminfo database (`ulimit -n 4`: the
// three standard streams and /dev/tty): the terminal cannot be set up, and
// the message says why instead of calling the terminal type unknown.

#include <gtest/gtest.h>

#include <string>

#include "tests/terminal_fixture.h"
#include "tests/test_support.h"

namespace {

using namespace terminal_fixture;
using test_support::TreeListing;

TEST_F(Terminal, TooFewFileDescriptorsSayWhy) {
#ifdef VUEGEN_SANITIZED
  GTEST_SKIP() << "UndefinedBehaviorSanitizer's type check probes memory "
                  "through a pipe, which needs descriptors that are not left";
#endif
  WriteModels({"Alpha"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env = "prlimit --nofile=4";
  Start(options);

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  std::string first = exit.err.substr(0, exit.err.find('\n'));
  EXPECT_TRUE(first.starts_with("panic: cannot set up the terminal: "))
      << first;
  EXPECT_NE(first.find("too many open files"), std::string::npos) << first;
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
}

}  // namespace
