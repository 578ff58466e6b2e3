// No file descriptor left for the terminfo database (`ulimit -n 4`: the
// three standard streams and /dev/tty): the terminal cannot be set up, and
// the message says why instead of calling the terminal type unknown. And a
// run that writes many files under a low limit: each written file's
// descriptor is given back before the next, so the limit is never reached.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "terminal_fixture.h"
#include "test_support.h"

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

// Generating needs no more descriptors than showing the form: with the
// fewest the form can be shown with (found here, one more at a time), two
// models generate. A models file kept open through its model's generation
// would need one more, and leave the folder made but empty.
TEST_F(Terminal, FewestDescriptorsForTheFormAlsoGenerateTwoModels) {
#ifdef VUEGEN_SANITIZED
  GTEST_SKIP() << "UndefinedBehaviorSanitizer's type check probes memory "
                  "through a pipe, which needs descriptors that are not left";
#endif
  WriteModels({"Alpha", "Beta"});
  int fewest = 0;
  for (int limit = 4; limit <= 16 && fewest == 0; ++limit) {
    std::filesystem::remove_all(run_);
    test_support::MakeDirs(run_);
    RunOptions options;
    options.env = "prlimit --nofile=" + std::to_string(limit);
    Start(options);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (tmux_->Screen().find("Confirm") != std::string::npos) {
        fewest = limit;
        break;
      }
      if (std::filesystem::exists(run_ + "/status")) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ASSERT_NE(fewest, 0) << "the form did not show with up to 16 descriptors";
  tmux_->SendKeys({"Space", "Tab", "Space", "Tab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0) << "with " << fewest << " descriptors";
  EXPECT_EQ(exit.err, "");
  for (const char* model : {"alpha/alpha.service.ts", "alpha/AlphaScheme.vue",
                            "beta/beta.service.ts", "beta/BetaScheme.vue"})
    EXPECT_TRUE(Generated(model)) << model;
}

}  // namespace
