// A hostile or unusual environment around the output, met as a user meets
// it: the real vuegen in a tmux pane, the form ticked and confirmed. A file
// size limit, a PWD that names the project through a link and "..", and a
// process that swaps the new model folder for a symbolic link. Whatever
// happens, nothing outside the new model folder may change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "generation/scheme.h"
#include "generation/service.h"
#include "pane_script.h"
#include "test_support.h"
#include "tmux.h"
#include "utils/open_file.h"
#include "utils/platform.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"

namespace {

namespace fs = std::filesystem;
using test_support::ListingWithout;
using test_support::ReadFile;
using test_support::TreeListing;
using tmux::ShellQuote;

constexpr char kModels[] =
    "package models\n"
    "\n"
    "type User struct {\n"
    "\tID   uint   `ui:\"hidden\"`\n"
    "\tName string `ui:\"label=Name\"`\n"
    "\tEmail string `ui:\"label=Email\"`\n"
    "\tPhone string `ui:\"label=Phone\"`\n"
    "\tCity string `ui:\"label=City\"`\n"
    "\tCountry string `ui:\"label=Country\"`\n"
    "\tNote string `ui:\"label=Note\"`\n"
    "}\n";

// A sandbox holding a project (models file, frontend/src with a file of
// its own) and room for the run's own files.
struct Sandbox {
  test_support::TempDir dir;
  std::string project = dir / "project";
  std::string src = project + "/frontend/src";
  std::string models = project + "/models.go";
  std::string run = dir / "run";  // script, stderr, status; not the sandbox

  Sandbox() {
    test_support::WriteFile(src + "/App.vue", "<template></template>\n");
    test_support::WriteFile(models, kModels);
    test_support::MakeDirs(run);
  }
  std::string Listing() const { return TreeListing(dir / "project"); }
};

struct RunResult {
  std::string status;  // as the shell printed it, with its line break
  std::string err;
  unsigned long long ignoredSignals = 0;  // the mask vuegen started with
};

// Runs `prelude` and then vuegen in frontend/src in a pane, ticks the one
// model and confirms. The shell records which signals it ignores just
// before exec, which is what vuegen inherits.
RunResult RunThroughTheForm(const Sandbox& box, const std::string& prelude) {
  const std::string& run = box.run;
  pane_script::PaneScript script;
  script.src = box.src;
  script.records = run;
  script.prelude = prelude + "\n" +
                   "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > " +
                   ShellQuote(run + "/sigign") + "\n";
  script.command =
      ShellQuote(test_support::VuegenBinary()) + " ../../models.go";
  fs::remove(run + "/status");

  tmux::Session session(run, pane_script::WritePaneScript(script));
  session.WaitForScreen([](const std::string& screen) {
    return screen.find("Confirm") != std::string::npos &&
           screen.find("User") != std::string::npos;
  });
  session.SendKeys({"Space", "Tab", "Enter"});
  RunResult result;
  if (!tmux::WaitForFile(run + "/status")) {
    ADD_FAILURE() << "no status\n" << session.Screen();
    return result;
  }
  result.status = ReadFile(run + "/status");
  result.err = ReadFile(run + "/stderr");
  result.ignoredSignals =
      std::strtoull(ReadFile(run + "/sigign").c_str(), nullptr, 16);
  return result;
}

std::vector<entities::Field> UserFields(const std::string& models) {
  utils::ModelsFile listed = utils::GetStructList(models);
  return utils::GetStructFields(listed, "User");
}

bool IgnoresFileSizeSignal(unsigned long long mask) {
  return (mask >> (SIGXFSZ - 1)) & 1;
}

// `ulimit -f` in the shell, SIGXFSZ as the shell leaves it (its default):
// the scheme file's write passes the limit and fails with its message.
TEST(OutputHazards, FileSizeLimitEndsTheRunWithTheWriteFailure) {
  Sandbox box;
  std::string service = generation::ServiceText("User");
  std::string scheme = generation::SchemeText("User", UserFields(box.models));
  // The shell counts the limit in blocks of 512 bytes.
  size_t blocks = (service.size() + 511) / 512;
  ASSERT_LT(blocks * 512, scheme.size());
  std::string before = box.Listing();

  RunResult result =
      RunThroughTheForm(box, "ulimit -f " + std::to_string(blocks));

  EXPECT_FALSE(IgnoresFileSizeSignal(result.ignoredSignals));
  EXPECT_EQ(result.status, "1\n");
  EXPECT_EQ(result.err, "Failed to write to file: write " + box.src +
                            "/user/UserScheme.vue: file too large\n");
  EXPECT_EQ(ReadFile(box.src + "/user/user.service.ts"), service);
  EXPECT_EQ(ReadFile(box.src + "/user/UserScheme.vue"),
            scheme.substr(0, blocks * 512));
  EXPECT_EQ(ListingWithout(box.Listing(), {"frontend/src/user"}), before);
}

// PWD names frontend/src through lnk/.., whose lexical parent is another
// project's root: the output must go to the real frontend/src.
TEST(OutputHazards, PwdWithDotDotThroughALinkWritesIntoTheRealProject) {
  Sandbox box;
  test_support::MakeDirs(box.project + "/inner");
  fs::create_directory_symlink(box.project + "/inner", box.dir / "lnk");
  // The tree that a lexical reading of PWD would pick.
  test_support::WriteFile(box.dir / "frontend/src/Other.vue", "other\n");
  std::string before = TreeListing(box.dir.path());

  RunResult result = RunThroughTheForm(
      box,
      "PWD=" + ShellQuote(box.dir / "lnk/../frontend/src") + "; export PWD");

  EXPECT_EQ(result.status, "0\n") << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadFile(box.src + "/user/user.service.ts"),
            generation::ServiceText("User"));
  EXPECT_EQ(ListingWithout(TreeListing(box.dir.path()),
                           {"project/frontend/src/user", "run"}),
            ListingWithout(before, {"run"}));
}

// A process that can write frontend/src keeps exchanging the name of the
// new model folder with a symbolic link to a folder outside the project,
// whose files have the generated files' names. Every run must leave the
// outside untouched: the files land in the folder the run made, or the run
// ends with the failure to open the first file that would go through the
// link (on Linux, which creates them by name) or that folder (the POSIX
// fallback, which holds it first).
TEST(OutputHazards, ModelFolderSwappedForALinkNeverWritesOutside) {
  constexpr int kRuns = 8;
  for (int i = 0; i < kRuns; ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    Sandbox box;
    std::string outside = box.dir / "outside";
    test_support::WriteFile(outside + "/user.service.ts", "precious\n");
    test_support::WriteFile(outside + "/UserScheme.vue", "precious\n");
    std::string user = box.src + "/user", swap = box.src + "/swap";
    fs::create_directory_symlink(outside, swap);
    std::string before = TreeListing(box.dir.path());

    pid_t racer = fork();
    ASSERT_GE(racer, 0);
    if (racer == 0) {
      // Fails while the folder is not there; then swaps it back and forth.
      for (;;)
        renameat2(AT_FDCWD, user.c_str(), AT_FDCWD, swap.c_str(),
                  RENAME_EXCHANGE);
    }
    RunResult result = RunThroughTheForm(box, "");
    kill(racer, SIGKILL);
    waitpid(racer, nullptr, 0);

    // Whichever name the made folder has now, it holds at most the two
    // generated files; the link still points outside.
    std::string made = fs::is_symlink(user) ? swap : user;
    std::string link = made == user ? swap : user;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), outside);
    if (result.status == "0\n") {
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(ReadFile(made + "/user.service.ts"),
                generation::ServiceText("User"));
      EXPECT_EQ(ReadFile(made + "/UserScheme.vue"),
                generation::SchemeText("User", UserFields(box.models)));
    } else if (!utils::kOpensFollowingNoLink) {
      // Swapped before the folder was opened: the service file's step
      // aborts.
      EXPECT_EQ(result.status, "2\n");
      EXPECT_TRUE(
          result.err.starts_with("panic: open " + user + ": not a directory\n"))
          << result.err;
      EXPECT_TRUE(fs::is_empty(made));
    } else if (result.status == "2\n") {
      // Swapped before the service file: its step aborts.
      EXPECT_TRUE(result.err.starts_with(
          "panic: open " + user +
          "/user.service.ts: too many levels of symbolic links\n"))
          << result.err;
      EXPECT_TRUE(fs::is_empty(made));
    } else {
      // Swapped between the two files: the scheme file's step is fatal, the
      // service file is whole in the folder made.
      EXPECT_EQ(result.status, "1\n");
      EXPECT_EQ(result.err,
                "Failed to create file: open " + user +
                    "/UserScheme.vue: too many levels of symbolic links\n");
      EXPECT_EQ(ReadFile(made + "/user.service.ts"),
                generation::ServiceText("User"));
      EXPECT_FALSE(fs::exists(made + "/UserScheme.vue"));
    }
    EXPECT_EQ(ListingWithout(TreeListing(box.dir.path()),
                             {"project/frontend/src/user",
                              "project/frontend/src/swap", "run"}),
              ListingWithout(before, {"project/frontend/src/swap", "run"}));
  }
}

}  // namespace
