// Each chosen model's scan reads the models file again after the form. The
// real vuegen runs in a tmux pane: a models file that can be read only once
// (a pipe, a process substitution, a FIFO) must give the same files as a
// regular one, and a struct that is gone from the file by then must end the
// run before its folder is made. Whatever happens, nothing outside the new
// model folders may change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pane_script.h"
#include "preload_env.h"
#include "test_support.h"
#include "tmux.h"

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
  std::string reads;  // "<bytes> <readings from the start>" when counted
  std::map<std::string, std::string> files;  // "folder/file" -> content
};

struct Case {
  const char* name;
  // How vuegen is started from frontend/src, with "$VUEGEN" and "$RUN".
  std::string command;
  // What happens to ../../models.go while the form is shown.
  std::function<void(const std::string& models)> meanwhile = nullptr;
  std::string models = kModels;
  // What the form shows once drawn, the keys that tick and confirm, and the
  // folders the run is meant to make.
  std::string shown = "Confirm";
  std::vector<std::string> keys = {"Space", "Tab", "Space", "Tab", "Enter"};
  std::set<std::string> folders = {"role", "user"};
};

// Runs `c` with its models ticked and confirmed.
Outcome RunTicked(const Case& c) {
  test_support::TempDir dir;
  const std::string sandbox = dir / "sandbox";
  const std::string src = sandbox + "/project/frontend/src";
  const std::string models = sandbox + "/project/models.go";
  const std::string run = dir / "run";
  test_support::MakeDirs(src);
  test_support::MakeDirs(run);
  test_support::WriteFile(models, c.models);
  test_support::WaitUntilSettled(models);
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
  session.WaitForScreen([&](const std::string& screen) {
    return screen.find(c.shown) != std::string::npos;
  });
  if (c.meanwhile) c.meanwhile(models);
  const std::set<std::string>& folders = c.folders;
  std::string before = ListingOutside(sandbox, folders);
  session.SendKeys(c.keys);
  Outcome outcome;
  if (!tmux::WaitForFile(run + "/status")) {
    ADD_FAILURE() << "no end of the run: " << session.Screen();
    return outcome;
  }
  outcome.status = ReadFile(run + "/status");
  outcome.err = ReadFile(run + "/stderr");
  if (fs::exists(run + "/reads")) outcome.reads = ReadFile(run + "/reads");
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

// The words that start vuegen on ../../models.go with its reads of that file
// counted into $RUN/reads.
std::string CountingReads() {
  return preload_env::Preload(VUEGEN_PRELOAD_COUNT_READS) +
         " VUEGEN_COUNT_READS_OF=../../models.go"
         " VUEGEN_COUNT_READS_TO=\"$RUN/reads\" \"$VUEGEN\" ../../models.go";
}

struct Reads {
  uint64_t bytes = 0, fromStart = 0;
};

Reads ParseReads(const std::string& reads) {
  Reads parsed;
  std::istringstream(reads) >> parsed.bytes >> parsed.fromStart;
  return parsed;
}

// Once the listing has read the whole file, a model's scan reads its own
// block, not every line above it again: the file is read from its start once
// in all, and not much more than once over.
TEST(ModelsReread, AModelsScanStartsWhereTheListingSawItsBlock) {
  constexpr int kStructs = 2000;
  std::string models = "package models\n\n";
  for (int i = 0; i < kStructs; ++i) {
    std::string n = std::to_string(10000 + i);
    models += "type Model" + n + " struct {\n";
    for (const char* field : {"ID", "Name", "Email", "Note", "Price"})
      models += std::string("\t") + field + n + " string `ui:\"label=" + field +
                "\"`\n";
    models += "}\n\n";
  }
  const std::string last = std::to_string(10000 + kStructs - 1);
  Case c{"the last model", CountingReads()};
  c.models = models;
  c.shown = "Model10000";
  c.keys = {"BTab", "BTab", "Space", "Tab", "Enter"};  // the last checkbox
  c.folders = {"model" + last};
  Outcome outcome = RunTicked(c);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  EXPECT_NE(outcome.files["model" + last + "/Model" + last + "Scheme.vue"].find(
                "Price" + last + ":{"),
            std::string::npos);
  Reads reads = ParseReads(outcome.reads);
  EXPECT_EQ(reads.fromStart, 1u) << "the listing alone reads from the start";
  EXPECT_LE(reads.bytes, models.size() + 65536)
      << "the file is " << models.size() << " bytes";
}

// S0, declared last, embeds S1 declared just above it, which embeds S2, and
// so on: each level is reached at the place where the reading passed it,
// not by a reading from the start for each.
TEST(ModelsReread, AChainOfEmbeddedStructsIsReadForwardOnce) {
  constexpr int kLevels = 2000;
  std::string models = "package models\n\n";
  for (int level = kLevels; level >= 0; --level) {
    std::string n = std::to_string(level);
    models += "type S" + n + " struct {\n";
    if (level < kLevels) models += "\tS" + std::to_string(level + 1) + "\n";
    models += "\tF" + n + " int\n}\n\n";
  }
  Case c{"S0", CountingReads()};
  c.models = models;
  c.shown = "S" + std::to_string(kLevels);
  c.keys = {"BTab", "BTab", "Space", "Tab", "Enter"};
  c.folders = {"s0"};
  Outcome outcome = RunTicked(c);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  const std::string& scheme = outcome.files["s0/S0Scheme.vue"];
  for (std::string field : {"F0:{", "F1:{", "F1000:{", "F2000:{"})
    EXPECT_NE(scheme.find(field), std::string::npos) << field;
  Reads reads = ParseReads(outcome.reads);
  EXPECT_LE(reads.fromStart, 2u);
  EXPECT_LE(reads.bytes, 3 * models.size())
      << "the file is " << models.size() << " bytes";
}

// The listing saw User's first declaration below a comment. An edit that
// keeps the size and leaves a declaration of User at that place, but puts a
// first one above it, must be read as the file now is: from its start.
TEST(ModelsReread, AFileEditedToTheSameSizeIsReadAsItIsThen) {
  const std::string user =
      "type User struct {\n\tName string `ui:\"label=Name\"`\n}\n";
  const std::string above = "type User struct {\n\tEdited int\n}\n";
  const std::string pad(200, 'x');
  const std::string listed = "package models\n\n// " + pad + "\n" + user;
  const std::string edited = "package models\n\n" + above + "// " +
                             pad.substr(above.size()) + "\n" + user;
  ASSERT_EQ(edited.size(), listed.size());
  auto rewrite = [&](bool keepTimes) {
    return [&, keepTimes](const std::string& models) {
      struct stat before {};
      ASSERT_EQ(stat(models.c_str(), &before), 0);
      test_support::WriteFile(models, edited);
      if (!keepTimes) return;
      const timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, models.c_str(), times, 0), 0);
    };
  };
  const Case cases[] = {
      {"rewritten in place", "\"$VUEGEN\" ../../models.go", rewrite(false)},
      {"rewritten in place, its times put back as touch -r puts them",
       "\"$VUEGEN\" ../../models.go", rewrite(true)},
      {"replaced by another file with the old times",
       "\"$VUEGEN\" ../../models.go",
       [&](const std::string& models) {
         struct stat before {};
         ASSERT_EQ(stat(models.c_str(), &before), 0);
         test_support::WriteFile(models + ".new", edited);
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, (models + ".new").c_str(), times, 0), 0);
         fs::rename(models + ".new", models);
       }},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    c.models = listed;
    c.keys = {"Space", "Tab", "Enter"};
    c.folders = {"user"};
    Outcome outcome = RunTicked(c);
    EXPECT_EQ(outcome.status, "0\n") << outcome.err;
    const std::string& scheme = outcome.files["user/UserScheme.vue"];
    EXPECT_NE(scheme.find("Edited:{"), std::string::npos) << scheme;
    EXPECT_EQ(scheme.find("Name:{"), std::string::npos);
  }
}

// A models file that is no regular file by the time a model opens it again
// ends the run at once, before that model's folder: an open of a FIFO would
// wait for a writer for ever, and a device would feed the reading for ever.
TEST(ModelsReread, AFileTurnedIntoAFifoOrADeviceEndsTheRunAtOnce) {
  auto replaceBy = [](std::function<void(const std::string&)> make) {
    return [make](const std::string& models) {
      fs::remove(models);
      make(models);
    };
  };
  const std::string notRegular =
      "Failed to open file: open ../../models.go: not a regular file\n";
  struct Expected {
    Case run;
    std::string status, err;
    size_t files;
  };
  const Expected cases[] = {
      {{"a FIFO", "\"$VUEGEN\" ../../models.go",
        replaceBy([](const std::string& models) {
          ASSERT_EQ(mkfifo(models.c_str(), 0644), 0);
        })},
       "1\n",
       notRegular,
       0},
      {{"a link to /dev/urandom", "\"$VUEGEN\" ../../models.go",
        replaceBy([](const std::string& models) {
          fs::create_symlink("/dev/urandom", models);
        })},
       "1\n",
       notRegular,
       0},
      // What was opened counts, not the link.
      {{"a link to a regular file", "\"$VUEGEN\" ../../models.go",
        [](const std::string& models) {
          fs::rename(models, models + ".real");
          fs::create_symlink("models.go.real", models);
        }},
       "0\n",
       "",
       4},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.run.name);
    Outcome outcome = RunTicked(c.run);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.files.size(), c.files);
  }
}

}  // namespace
