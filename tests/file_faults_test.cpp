// Faults of the files a run touches: the models file, frontend/src and the
// two generated files. Each must end the run with its exact message and
// status, leave the output of earlier models as written, and change nothing
// in the project but the new model folders. Faults before the form go
// through the real binary; the ones after it run the per-model steps in a
// child, where the form would be in the way.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generation/gen.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "test_support.h"
#include "utils/open_file.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"

namespace {

namespace fs = std::filesystem;
using test_support::ListingWithout;
using test_support::ProcessResult;
using test_support::TempDir;
using test_support::TreeListing;

constexpr uid_t kNobody = 65534;

constexpr char kModels[] =
    "package models\n"
    "\n"
    "type Role struct {\n"
    "\tID    uint   `json:\"id\" ui:\"hidden\"`\n"
    "\tTitle string `json:\"title\" ui:\"label=Title\"`\n"
    "}\n"
    "\n"
    "type User struct {\n"
    "\tID    uint   `json:\"id\" ui:\"hidden,readonly\"`\n"
    "\tName  string `json:\"name\" ui:\"label=Name\"`\n"
    "\tRoles []Role `ui:\"label=Roles,data=role,field=[title]\"`\n"
    "}\n";

// A project with a frontend that already holds some files of its own, and
// the models file in its backend. Everything is reachable by other users,
// so that a child that drops root still finds its way.
struct Project {
  TempDir dir;
  std::string root = dir / "project";
  std::string src = root + "/frontend/src";
  std::string models = root + "/backend/models.go";

  explicit Project(const std::string& modelsText = kModels) {
    test_support::WriteFile(src + "/App.vue", "<template></template>\n");
    test_support::WriteFile(src + "/types/service.type.ts", "export {}\n");
    test_support::WriteFile(
        root + "/frontend/bindings/app/internal/services/models.ts", "\n");
    test_support::WriteFile(models, modelsText);
    fs::permissions(dir.path(), fs::perms::all & ~fs::perms::others_write &
                                    ~fs::perms::group_write);
  }
};

// Root ignores file modes: a child that must meet them becomes nobody.
void BecomeNobodyIfRoot() {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
      setuid(kNobody) != 0)
    std::abort();
}

// Lets nobody write where the project's owner could.
void GiveToNobodyIfRoot(const std::string& path) {
  if (geteuid() != 0) return;
  if (lchown(path.c_str(), kNobody, kNobody) != 0) std::abort();
  for (const auto& entry : fs::recursive_directory_iterator(path))
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) std::abort();
}

// Past `bytes`, writes fail with EFBIG instead of killing the process.
void LimitFileSize(size_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
}

std::vector<entities::Field> FieldsOf(const std::string& modelsPath,
                                      const std::string& name) {
  utils::ModelsFile listed = utils::GetStructList(modelsPath);
  return utils::GetStructFields(listed, name);
}

// The steps of a run after the form, for each chosen name in order; `fault`
// is set up in the process just before the model at `faultAt`.
void GenerateChosen(const std::string& modelsPath,
                    const std::vector<std::string>& names, size_t faultAt,
                    const std::function<void()>& fault) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (i == faultAt) fault();
    generation::Generate(names[i], FieldsOf(modelsPath, names[i]));
  }
}

// Regular files below `folder`, by path relative to it, with their content.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] =
          test_support::ReadFile(entry.path().string());
  return files;
}

// Everything up to and including the first line break.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

std::string Replace(std::string text, const std::string& from,
                    const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// ---- The models file, through the real binary ----------------------------

struct ModelsFileFault {
  const char* name;
  const char* argument;  // as typed in frontend/src
  std::function<void(const Project&)> prepare;
  bool asNobody;
  std::string err;
};

TEST(FileFaults, ModelsFileFaultsEndBeforeTheFormAndTouchNothing) {
  const ModelsFileFault faults[] = {
      {"missing", "../../backend/missing.go", [](const Project&) {}, false,
       "Failed to open a file: open ../../backend/missing.go: no such file or "
       "directory\n"},
      {"unreadable", "../../backend/models.go",
       [](const Project& p) { fs::permissions(p.models, fs::perms::none); },
       true,
       "Failed to open a file: open ../../backend/models.go: permission "
       "denied\n"},
      {"a directory", "../../backend", [](const Project&) {}, false,
       "Failed to read file with scanner: read ../../backend: is a "
       "directory\n"},
      {"a line over the bound", "../../backend/models.go",
       [](const Project& p) {
         test_support::WriteFile(p.models, std::string(kModels) + "// " +
                                               std::string(65533, 'x') + "\n");
       },
       false,
       "Failed to read file with scanner: read ../../backend/models.go: "
       "line " +
           std::to_string(
               std::count(kModels, kModels + std::strlen(kModels), '\n') + 1) +
           " is longer than 65,535 bytes\n"},
  };
  // The build may sit where nobody cannot enter: nobody runs a copy.
  std::string whyNot;
  const std::string nobodysBinary = test_support::VuegenBinaryFor(
      geteuid() == 0 ? kNobody : geteuid(), &whyNot);
  std::vector<std::string> skipped;
  for (const ModelsFileFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    if (fault.asNobody && nobodysBinary.empty()) {
      skipped.push_back(fault.name);
      continue;
    }
    Project project;
    fault.prepare(project);
    std::string before = TreeListing(project.dir.path());
    ProcessResult result;
    if (fault.asNobody) {
      const std::string& binary = nobodysBinary;
      result = test_support::RunInChild(
          [&] {
            BecomeNobodyIfRoot();
            execl(binary.c_str(), binary.c_str(), fault.argument, nullptr);
            std::abort();
          },
          project.src);
    } else {
      result = test_support::RunProgram(
          {test_support::VuegenBinary(), fault.argument}, project.src);
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, fault.err);
    EXPECT_EQ(TreeListing(project.dir.path()), before);
  }
  if (!skipped.empty())
    GTEST_SKIP() << "not run as nobody (" << skipped.size()
                 << " cases): " << whyNot;
}

// ---- frontend/src and the generated files, after the form -----------------

struct GenerationFault {
  const char* name;
  std::function<void(const Project&)> prepare;  // before the run
  size_t faultAt;  // index of the model the fault hits
  std::function<void()> fault;
  bool asNobody;
  const char* firstLine;  // of stderr; "{src}" stands for frontend/src
  int status;
  // New folders below frontend/src and the files they must hold, each the
  // given number of bytes from the start of its whole text (npos: all).
  std::map<std::string, std::map<std::string, size_t>> newFolders;
};

constexpr size_t kAll = std::string::npos;

// The whole text of each file that a complete run writes, by path below
// frontend/src.
std::map<std::string, std::string> WholeTexts(const Project& project) {
  return {
      {"role/role.service.ts", generation::ServiceText("Role")},
      {"role/RoleScheme.vue",
       generation::SchemeText("Role", FieldsOf(project.models, "Role"))},
      {"user/user.service.ts", generation::ServiceText("User")},
      {"user/UserScheme.vue",
       generation::SchemeText("User", FieldsOf(project.models, "User"))},
  };
}

void ExpectFolderHolds(const Project& project, const std::string& folder,
                       const std::map<std::string, size_t>& expected) {
  std::map<std::string, std::string> whole = WholeTexts(project);
  std::map<std::string, std::string> found =
      FilesIn(project.src + "/" + folder);
  EXPECT_EQ(found.size(), expected.size()) << folder;
  for (const auto& [file, size] : expected) {
    std::string path = folder + "/" + file;
    ASSERT_TRUE(found.count(file)) << path;
    EXPECT_EQ(found[file], whole.at(path).substr(0, size)) << path;
  }
}

const std::vector<std::string> kChosen = {"Role", "User"};

TEST(FileFaults, GenerationFaultsKeepEarlierModelsAndTouchOnlyNewFolders) {
  const std::map<std::string, size_t> roleComplete = {{"role.service.ts", kAll},
                                                      {"RoleScheme.vue", kAll}};
  const size_t serviceSize = generation::ServiceText("User").size();
  const GenerationFault faults[] = {
      {"the model folder already there",
       [](const Project& p) {
         test_support::WriteFile(p.src + "/user/user.service.ts", "old\n");
       },
       1,
       [] {},
       false,
       "Failed to mkdir for model: mkdir {src}/user: file exists\n",
       1,
       {{"role", roleComplete}}},
      {"frontend/src read-only",
       [](const Project& p) {
         GiveToNobodyIfRoot(p.src);
         fs::permissions(p.src,
                         fs::perms::owner_read | fs::perms::owner_exec |
                             fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
       },
       0,
       [] {},
       true,
       "Failed to mkdir for model: mkdir {src}/role: permission denied\n",
       1,
       {}},
      {"the service file cannot be created (umask leaves the folder "
       "read-only)",
       [](const Project& p) { GiveToNobodyIfRoot(p.src); },
       1,
       [] { umask(0222); },
       true,
       "panic: open {src}/user/user.service.ts: permission denied\n",
       2,
       {{"role", roleComplete}, {"user", {}}}},
      {"the service file write fails",
       [](const Project&) {},
       1,
       [] { LimitFileSize(64); },
       false,
       "panic: write {src}/user/user.service.ts: file too large\n",
       2,
       {{"role", roleComplete}, {"user", {{"user.service.ts", 64}}}}},
      {"the scheme file write fails",
       [](const Project&) {},
       1,
       [serviceSize] { LimitFileSize(serviceSize); },
       false,
       "Failed to write to file: write {src}/user/UserScheme.vue: file too "
       "large\n",
       1,
       {{"role", roleComplete},
        {"user",
         {{"user.service.ts", kAll}, {"UserScheme.vue", serviceSize}}}}},
  };
  for (const GenerationFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    Project project;
    fault.prepare(project);
    std::string before = TreeListing(project.dir.path());
    ProcessResult result = test_support::RunInChild(
        [&] {
          if (fault.asNobody) BecomeNobodyIfRoot();
          GenerateChosen(project.models, kChosen, fault.faultAt, fault.fault);
        },
        project.src);
    EXPECT_EQ(result.status, fault.status) << result.err;
    std::string expectedLine = Replace(fault.firstLine, "{src}", project.src);
    EXPECT_EQ(FirstLine(result.err), expectedLine);
    // A fatal log is that one line; an abort goes on with its call trace.
    if (fault.status == 1) {
      EXPECT_EQ(result.err, expectedLine);
    }

    std::vector<std::string> added;
    for (const auto& [folder, files] : fault.newFolders) {
      added.push_back("project/frontend/src/" + folder);
      ExpectFolderHolds(project, folder, files);
    }
    std::string after = TreeListing(project.dir.path());
    EXPECT_EQ(ListingWithout(after, added), before);
  }
}

// A half-written model is never completed behind the developer's back: the
// next run stops at its folder and leaves the partial file as it is.
TEST(FileFaults, RunAfterAFailedWriteStopsAtTheLeftFolder) {
  Project project;
  ProcessResult failed = test_support::RunInChild(
      [&] {
        GenerateChosen(project.models, {"User"}, 0, [] { LimitFileSize(64); });
      },
      project.src);
  ASSERT_EQ(failed.status, 2) << failed.err;
  std::string leftBehind = TreeListing(project.dir.path());

  ProcessResult again = test_support::RunInChild(
      [&] { GenerateChosen(project.models, {"User"}, 0, [] {}); }, project.src);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "Failed to mkdir for model: mkdir " + project.src +
                           "/user: file exists\n");
  EXPECT_EQ(TreeListing(project.dir.path()), leftBehind);
}

// The developer's src folder removed while the form is shown (a branch
// switch, a clean): the run cannot tell where it is and writes nothing.
TEST(FileFaults, RemovedWorkingDirectoryAbortsWithoutWriting) {
  Project project;
  std::string before = TreeListing(project.dir.path());
  ProcessResult result = test_support::RunInChild(
      [&] {
        fs::remove_all(project.src);
        GenerateChosen(project.models, kChosen, kChosen.size(), [] {});
      },
      project.src);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(FirstLine(result.err),
            "panic: getcwd .: no such file or directory\n");
  EXPECT_EQ(TreeListing(project.dir.path()),
            ListingWithout(before, {"project/frontend/src"}));
}

}  // namespace
