// The new model folder swapped for a symbolic link between its mkdir and
// its open, every time: a wrapper of mkdirat (tests/preload/after_mkdirat.cpp)
// renames the folder it has just made and puts a link to a folder outside
// the project in its place before the real vuegen goes on. The service
// file's open (Linux, which follows no link on the way) or the folder's
// (the POSIX fallback) must refuse the link and abort, and nothing outside
// may be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"
#include "utils/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace terminal_fixture;
using test_support::ListingWithout;
using test_support::TreeListing;

TEST_F(Terminal, ModelFolderSwappedForALinkBeforeItsOpenAborts) {
  WriteModels({"User"});
  std::string outside = dir_ / "outside";
  test_support::WriteFile(outside + "/App.vue", "precious\n");
  std::string before = ListingWithout(TreeListing(dir_.path()), {"run"});
  RunOptions options;
  options.env = preload_env::Preload(VUEGEN_PRELOAD_AFTER_MKDIRAT) +
                " VUEGEN_AFTER_MKDIRAT=" + ShellQuote("link:" + outside);
  Start(options);
  WaitForForm();
  SendKeys({"Space", "Tab", "Enter"});

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  std::string refused =
      utils::kOpensFollowingNoLink
          ? "/user/user.service.ts: too many levels of symbolic links\n"
          : "/user: not a directory\n";
  EXPECT_TRUE(exit.err.starts_with("panic: open " + src_ + refused))
      << exit.err;
  // The swap happened, and the folder that was made holds nothing.
  EXPECT_EQ(fs::read_symlink(src_ + "/user"), outside);
  EXPECT_TRUE(fs::is_empty(src_ + "/user.made"));
  EXPECT_EQ(ListingWithout(TreeListing(dir_.path()),
                           {"project/frontend/src/user",
                            "project/frontend/src/user.made", "run"}),
            before);
  ExpectTerminalRestored();
}

}  // namespace
