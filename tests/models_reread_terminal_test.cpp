// Each chosen model's scan reads the models file again after the form. The
// real vuegen runs in a tmux pane: a models file that can be read only once
// (a pipe, a process substitution, a FIFO) must give the same files as a
// regular one, and a struct that is gone from the file by then must end the
// run before its folder is made. Whatever happens, nothing outside the new
// model folders may change.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pane_script.h"
#include "tests/test_support.h"
#include "tests/tmux.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TreeListing;
using tmux::ShellQuote;

const std::string kModels =
    "package models\n"
    "\n"
    "type (\n"
    "\tRole struct {\n"
    "\t\tTitle string `ui:\"label=Title\"`\n"
    "\t}\n"
    ")\n"
    "\n"
    "type User struct {\n"
    "\t*Role `ui:\"readonly\"` // read again from the file's start\n"
    "\tFirst, Last string `ui:\"label=Name\"` // `both`\n"
    "\tBoss Role `ui:\"label=Boss, data=role, field=[title]\"`\n"
    "}\n";

// The sandbox's listing without the lines of the model folders, which the
// run is meant to make.
std::string ListingOutside(const std::string& sandbox,
                           const std::set<std::string>& folders) {
  std::vector<std::string> paths;
  for (const std::string& folder : folders)
    paths.push_back("project/frontend/src/" + folder);
  return test_support::ListingWithout(TreeListing(sandbox), paths);
}

struct Outcome {
  std::string status, err;
  std::map<std::string, std::string> files;  // "folder/file" -> content
};

struct Case {
  const char* name;
  // How vuegen is started from frontend/src, with "$VUEGEN" and "$RUN".
  std::string command;
  // What happens to ../../models.go while the form is shown.
  std::function<void(const std::string& models)> meanwhile = nullptr;
};

// Runs `c` with both models ticked and confirmed.
Outcome RunTicked(const Case& c) {
  test_support::TempDir dir;
  const std::string sandbox = dir / "sandbox";
  const std::string src = sandbox + "/project/frontend/src";
  const std::string models = sandbox + "/project/models.go";
  const std::string run = dir / "run";
  test_support::MakeDirs(src);
  test_support::MakeDirs(run);
  test_support::WriteFile(models, kModels);
  test_support::WriteFile(src + "/App.vue", "<template></template>\n");
  pane_script::PaneScript script;
  script.src = src;
  script.records = run;
  script.prelude = "VUEGEN=" + ShellQuote(test_support::VuegenBinary()) +
                   "\nRUN=" + ShellQuote(run) + "\n";
  script.command = c.command;
  script.commandIsShellText = true;
  script.shell = "bash";  // for <(...)

  tmux::Session session(run, pane_script::WritePaneScript(script));
  session.WaitForScreen([](const std::string& screen) {
    return screen.find("Confirm") != std::string::npos &&
           screen.find("User") != std::string::npos;
  });
  if (c.meanwhile) c.meanwhile(models);
  const std::set<std::string> folders = {"role", "user"};
  std::string before = ListingOutside(sandbox, folders);
  session.SendKeys({"Space", "Tab", "Space", "Tab", "Enter"});
  Outcome outcome;
  if (!tmux::WaitForFile(run + "/status")) {
    ADD_FAILURE() << "no end of the run: " << session.Screen();
    return outcome;
  }
  outcome.status = ReadFile(run + "/status");
  outcome.err = ReadFile(run + "/stderr");
  EXPECT_EQ(ListingOutside(sandbox, folders), before)
      << "changed outside the model folders";
  for (const std::string& folder : folders) {
    std::error_code missing;
    for (const auto& entry :
         fs::directory_iterator(src + "/" + folder, missing))
      outcome.files[folder + "/" + entry.path().filename().string()] =
          ReadFile(entry.path().string());
  }
  return outcome;
}

TEST(ModelsReread, FilesReadOnceGiveWhatARegularFileGives) {
  Outcome regular = RunTicked({"regular file", "\"$VUEGEN\" ../../models.go"});
  ASSERT_EQ(regular.status, "0\n") << regular.err;
  ASSERT_EQ(regular.files.size(), 4u);
  EXPECT_NE(regular.files["user/UserScheme.vue"].find("Last"),
            std::string::npos);
  EXPECT_NE(regular.files["user/UserScheme.vue"].find("Title:{"),
            std::string::npos);

  const Case cases[] = {
      {"process substitution", "\"$VUEGEN\" <(cat ../../models.go)"},
      {"a pipe as /dev/stdin", "cat ../../models.go | \"$VUEGEN\" /dev/stdin"},
      {"a FIFO",
       "mkfifo \"$RUN/fifo\"; cat ../../models.go > \"$RUN/fifo\" & "
       "\"$VUEGEN\" \"$RUN/fifo\""},
      // The copy is what was listed: a later edit of the source is not seen.
      {"process substitution, source edited meanwhile",
       "\"$VUEGEN\" <(cat ../../models.go)",
       [](const std::string& models) {
         test_support::WriteFile(models, "package models\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome once = RunTicked(c);
    EXPECT_EQ(once.status, "0\n") << once.err;
    EXPECT_EQ(once.err, "");
    EXPECT_EQ(once.files, regular.files);
  }
}

TEST(ModelsReread, AStructGoneFromTheFileEndsTheRunBeforeItsFolder) {
  const std::string withoutUser = kModels.substr(0, kModels.find("type User"));
  struct Expected {
    Case run;
    std::string err;
    std::set<std::string> files;
  };
  const Expected cases[] = {
      {{"the struct removed", "\"$VUEGEN\" ../../models.go",
        [&](const std::string& models) {
          test_support::WriteFile(models, withoutUser);
        }},
       "Failed to find struct: User\n",
       {"role/RoleScheme.vue", "role/role.service.ts"}},
      {{"the file emptied", "\"$VUEGEN\" ../../models.go",
        [](const std::string& models) { test_support::WriteFile(models, ""); }},
       "Failed to find struct: Role\n",
       {}},
      {{"the declaration commented out", "\"$VUEGEN\" ../../models.go",
        [&](const std::string& models) {
          test_support::WriteFile(models,
                                  withoutUser + "// type User struct {\n");
        }},
       "Failed to find struct: User\n",
       {"role/RoleScheme.vue", "role/role.service.ts"}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.run.name);
    Outcome outcome = RunTicked(c.run);
    EXPECT_EQ(outcome.status, "1\n");
    EXPECT_EQ(outcome.err, c.err);
    std::set<std::string> files;
    for (const auto& [file, content] : outcome.files) files.insert(file);
    EXPECT_EQ(files, c.files);
  }

  // A struct still there is read afresh.
  std::string edited = kModels;
  edited.replace(edited.find("Last"), 4, "Surname");
  Outcome afresh = RunTicked(
      {"edited", "\"$VUEGEN\" ../../models.go", [&](const std::string& models) {
         test_support::WriteFile(models, edited);
       }});
  EXPECT_EQ(afresh.status, "0\n") << afresh.err;
  EXPECT_NE(afresh.files["user/UserScheme.vue"].find("Surname"),
            std::string::npos);
}

}  // namespace
