// The models file taken away while the form is shown: the listing has been
// read, the developer ticks and confirms, and the re-open or the scan for
// the first model fails. The real vuegen runs in a tmux pane; nothing may be
// made.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "pane_script.h"
#include "test_support.h"
#include "tmux.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TreeListing;
using tmux::ShellQuote;

constexpr char kModels[] =
    "package models\n"
    "\n"
    "type Role struct {\n"
    "\tTitle string `ui:\"label=Title\"`\n"
    "}\n"
    "\n"
    "type User struct {\n"
    "\tName string `ui:\"label=Name\"`\n"
    "}\n";

struct TakenAway {
  const char* name;
  std::function<void(const std::string& models)> takeAway;
  const char* err;
};

TEST(FileFaultsTerminal, ModelsFileTakenAwayWhileTheFormIsShown) {
  const TakenAway cases[] = {
      {"deleted", [](const std::string& models) { fs::remove(models); },
       "Failed to open file: open ../../models.go: no such file or "
       "directory\n"},
      {"made unreadable",
       [](const std::string& models) {
         fs::permissions(models, fs::perms::none);
       },
       "Failed to open file: open ../../models.go: permission denied\n"},
      // A directory opens; its first read fails.
      {"replaced by a directory",
       [](const std::string& models) {
         fs::remove(models);
         fs::create_directory(models);
       },
       "Failed to read file with scanner: read ../../models.go: is a "
       "directory\n"},
  };
  std::string whyNot, binary = test_support::VuegenBinaryFor(
                          geteuid() == 0 ? 65534 : geteuid(), &whyNot);
  if (binary.empty()) GTEST_SKIP() << whyNot;
  for (const TakenAway& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::string project = dir / "project";
    const std::string src = project + "/frontend/src";
    const std::string models = project + "/models.go";
    const std::string run = dir / "run";
    test_support::MakeDirs(src);
    test_support::MakeDirs(run);
    test_support::WriteFile(models, kModels);
    // Root reads whatever the modes say; vuegen runs as nobody then, and
    // must be able to reach the project.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec |
                                    fs::perms::others_read |
                                    fs::perms::others_exec);
    std::string asUser =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups "
                       : "";
    pane_script::PaneScript script;
    script.src = src;
    script.records = run;
    script.command = asUser + ShellQuote(binary) + " ../../models.go";

    tmux::Session session(run, pane_script::WritePaneScript(script));
    session.WaitForScreen([](const std::string& screen) {
      return screen.find("Confirm") != std::string::npos &&
             screen.find("User") != std::string::npos;
    });
    c.takeAway(models);
    std::string before = TreeListing(project);
    // Tick both models and confirm.
    session.SendKeys({"Space", "Tab", "Space", "Tab", "Enter"});
    ASSERT_TRUE(tmux::WaitForFile(run + "/status")) << session.Screen();

    EXPECT_EQ(ReadFile(run + "/status"), "1\n");
    EXPECT_EQ(ReadFile(run + "/stderr"), c.err);
    EXPECT_EQ(TreeListing(project), before);
  }
}

}  // namespace
