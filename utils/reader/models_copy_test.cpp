#include "utils/reader/models_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "utils/platform.h"

namespace utils {
namespace {

namespace fs = std::filesystem;
using test_support::ProcessResult;
using test_support::RunInChild;
using test_support::TempDir;

// The call that makes the copy, as its failure names it.
constexpr const char* kCopyCall =
    VUEGEN_LINUX_CALLS ? "memfd_create" : "mkstemp";

// A models file that reads once: a pipe holding `text`, named as a shell
// would pass it.
OpenFile PipeHolding(const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return OpenFile(-1, "");
  if (write(fds[1], text.data(), text.size()) !=
      static_cast<ssize_t>(text.size()))
    ADD_FAILURE() << "the pipe took less than the text";
  close(fds[1]);
  return OpenFile(fds[0], "/dev/stdin");
}

// No descriptor below the limit is left: the next open fails with EMFILE.
[[maybe_unused]] void UseUpDescriptors() {
  int lowestFree = dup(STDERR_FILENO);
  close(lowestFree);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(lowestFree);
  setrlimit(RLIMIT_NOFILE, &limit);
}

// A model's re-open says whether the listing's places hold: for the copy,
// and for the file as the listing read it; not once it changed, in place or
// by another file at its path. What is no regular file or folder fails at
// once, a FIFO without a writer too.
TEST(ReopenModelsToScan, TellsTheFileTheListingReadAndRefusesOthers) {
  TempDir dir;
  const std::string path = dir.Write("models.go", "type A struct {\n}\n");
  test_support::WaitUntilSettled(path);
  std::optional<FileIdentity> listed;
  {
    int errnum = 0;
    std::optional<OpenFile> file = OpenForReading(path, &errnum);
    ASSERT_TRUE(file);
    listed = IdentityBeforeReading(file->fd);
    ASSERT_TRUE(listed);
  }
  struct Case {
    const char* what;
    std::function<void()> change;
    bool opened, asListed;
    std::string failure;
  };
  const std::string notRegular = "open " + path + ": not a regular file";
  const Case cases[] = {
      {"unchanged", [] {}, true, true, ""},
      {"rewritten, the same size",
       [&] { test_support::WriteFile(path, "type B struct {\n}\n"); }, true,
       false, ""},
      {"a FIFO",
       [&] {
         fs::remove(path);
         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
       },
       false, false, notRegular},
      {"a link to a device",
       [&] {
         fs::remove(path);
         fs::create_symlink("/dev/null", path);
       },
       false, false, notRegular},
      {"a folder",
       [&] {
         fs::remove(path);
         fs::create_directory(path);
       },
       true, false, ""},
      {"gone", [&] { fs::remove(path); }, false, false,
       "open " + path + ": no such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    ModelsToScan scan = ReopenModelsToScan(path, std::nullopt, listed);
    EXPECT_EQ(scan.file.has_value(), c.opened);
    EXPECT_EQ(scan.asListed, c.asListed);
    EXPECT_EQ(scan.failure, c.failure);
    if (scan.file) {
      // Left non-blocking: a read that would wait fails instead.
      EXPECT_NE(fcntl(scan.file->fd, F_GETFL) & O_NONBLOCK, 0);
    }
  }

  OpenFile once = PipeHolding("type A struct {\n}\n");
  std::optional<OpenFile> copy = MakeModelsCopy(once);
  ASSERT_TRUE(copy);
  ModelsToScan scan = ReopenModelsToScan(path, copy, std::nullopt);
  EXPECT_TRUE(scan.file);
  EXPECT_TRUE(scan.asListed);
}

// The copy is written while the listing reads and read again from its first
// byte by every scan; nothing of it is left in a folder, even while it is
// open, and a program the run starts does not inherit it.
TEST(ModelsCopy, IsWrittenReadAgainAndListedInNoFolder) {
  TempDir tmp;
  ProcessResult result = RunInChild([&] {
    setenv("TMPDIR", tmp.path().c_str(), 1);
    OpenFile models = PipeHolding("type A struct {\n");
    std::optional<OpenFile> copy = MakeModelsCopy(models);
    if (!copy) Fatal("no copy of a pipe");
    if (copy->path != "/dev/stdin") Fatal("copy named " + copy->path);
    if (!(fcntl(copy->fd, F_GETFD) & FD_CLOEXEC)) Fatal("copy inherited");
    if (!fs::is_empty(tmp.path())) Fatal("copy listed in TMPDIR");
    if (write(copy->fd, "abc", 3) != 3) Fatal("copy not writable");
    for (int scan = 0; scan < 2; ++scan) {
      int errnum = 0;
      std::optional<OpenFile> again = ReopenModels("/dev/stdin", copy, &errnum);
      char text[4] = "";
      if (!again || read(again->fd, text, sizeof text) != 3 ||
          std::string(text, 3) != "abc")
        Fatal("scan " + std::to_string(scan) + " did not read the copy");
    }
  });
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

// The failure names the call that failed and the models file the copy was
// for. On Linux the copy is in memory and takes no folder.
TEST(ModelsCopy, FailureNamesTheCallThatFailed) {
  TempDir tmp;
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string err;  // empty: the copy is made
  };
  std::vector<Case> cases = {
      {"TMPDIR a folder that does not exist",
       [&] { setenv("TMPDIR", (tmp / "missing").c_str(), 1); },
       VUEGEN_LINUX_CALLS ? ""
                          : "Failed to open a file: mkstemp /dev/stdin: no "
                            "such file or directory\n"},
  };
#ifndef VUEGEN_SANITIZED
  // UndefinedBehaviorSanitizer's type check of the failure probes memory
  // through a pipe, which needs descriptors that are not left.
  cases.push_back({"no descriptor left", UseUpDescriptors,
                   std::string("Failed to open a file: ") + kCopyCall +
                       " /dev/stdin: too many open files\n"});
#endif
  for (const Case& c : cases) {
    ProcessResult result = RunInChild([&] {
      OpenFile models = PipeHolding("type A struct {\n");
      c.setUp();
      if (!MakeModelsCopy(models)) Fatal("no copy of a pipe");
    });
    EXPECT_EQ(result.status, c.err.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(result.err, c.err) << c.what;
  }
}

// Without TMPDIR, or with it empty, the copy goes to /tmp, not to the
// working directory or the root, where a user may not write.
TEST(ModelsCopy, TmpWhenTmpdirIsUnsetOrEmpty) {
  for (bool unset : {true, false}) {
    ProcessResult result = RunInChild([&] {
      constexpr uid_t kNobody = 65534;
      if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        Fatal("cannot leave root");
      if (unset)
        unsetenv("TMPDIR");
      else
        setenv("TMPDIR", "", 1);
      OpenFile models = PipeHolding("type A struct {\n");
      if (!MakeModelsCopy(models)) Fatal("no copy of a pipe");
    });
    EXPECT_EQ(result.status, 0) << (unset ? "unset" : "empty");
    EXPECT_EQ(result.err, "") << (unset ? "unset" : "empty");
  }
}

}  // namespace
}  // namespace utils
