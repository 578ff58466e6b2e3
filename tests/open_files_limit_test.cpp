// No file descriptor left for the terminfo database (`ulimit -n 4`: the
// three standard streams and /dev/tty): the terminal cannot be set up, and
// the message says why instead of calling the terminal type unknown. And a
// run that writes many files under a low limit: each written file's
// descriptor is given back before the next, so the limit is never reached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Two files a model: a descriptor kept after each write would run out at
// the seventh of twelve models.
TEST_F(Terminal, ManyModelsUnderALowOpenFilesLimit) {
  std::vector<std::string> names, keys;
  for (int i = 1; i <= 12; ++i) {
    names.push_back("Model" + std::to_string(i));
    keys.insert(keys.end(), {"Space", "Tab"});
  }
  keys.push_back("Enter");
  WriteModels(names);
  RunOptions options;
  options.env = "prlimit --nofile=16";
  options.height = 30;
  Start(options);
  WaitForForm();
  tmux_->SendKeys(keys);

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  for (int i = 1; i <= 12; ++i) {
    std::string folder = "model" + std::to_string(i);
    EXPECT_TRUE(Generated(folder + "/" + folder + ".service.ts")) << folder;
    EXPECT_TRUE(Generated(folder + "/Model" + std::to_string(i) + "Scheme.vue"))
        << folder;
  }
  ExpectTerminalRestored();
}

}  // namespace
