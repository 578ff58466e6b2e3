/*
 * Runs the generation, or one of its two file writers alone, in a child process on a temporary
 * tree, then checks the child's exit status, its error text and the files it left. The child is
 * needed because a failure ends the process, and because the umask, user and size limit set there
 * must not reach later tests. Status 1 goes with a fatal message, 2 with an abort whose text
 * starts with "panic: ", and 77 makes a test skip itself. Expected file contents come from
 * ServiceText and SchemeText, so these tests judge where and how the texts are written, not their
 * wording.
 */
#include "generation/gen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "generation/scheme.h"
#include "generation/service.h"
#include "test_support.h"
#include "utils/platform.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using entities::Field;
using test_support::ProcessResult;
using test_support::ReadFile;

// Neither field has a "data" entry, so a scheme made from these references no other model.
const std::vector<Field> kUserFields = {
    {"ID", "uint", {{"hidden", {}}}},
    {"Name", "string", {{"label", {"Name"}}}},
};

// The child's exit status when it cannot give up root's rights.
constexpr int kCannotDropRoot = 77;

// Lets a child that runs as root meet file modes as a user would: the tree
// is handed to "nobody", who then runs the rest of the child.
void BecomeOwnerOf(const std::string& tree) {
  // File modes already bind an ordinary user, who also owns the tree the test made.
  if (geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  bool handed = lchown(tree.c_str(), kNobody, kNobody) == 0;
  // The iterator gives what lies below the tree but not the tree itself, hence the separate lchown
  // above. lchown changes a link rather than the file it leads to.
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    handed = handed && lchown(entry.path().c_str(), kNobody, kNobody) == 0;
  // The group is changed first, since after setuid the process no longer has the right to do it.
  // The access call then asks as the new user, and fails if a folder above the tree shuts that
  // user out.
  if (!handed || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
      access(tree.c_str(), W_OK | X_OK) != 0)
    _exit(kCannotDropRoot);
}

// Writes longer than `bytes` fail with EFBIG instead of raising SIGXFSZ.
void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {bytes, bytes};
  // A write that crosses the limit still stores the bytes that fit, and the next one fails. A file
  // cut short therefore holds exactly its first `bytes` bytes, which the tests compare.
  setrlimit(RLIMIT_FSIZE, &limit);
}

// An existing folder, named as MakeModelFolder names the one it makes.
NewFilesFolder FolderAt(const std::string& path) { return {path, path}; }

mode_t ModeOf(const std::string& path) {
  // Zeroed, so that after a failed stat the mode reads as 0 and the caller's comparison fails too.
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  // Drops the file type and keeps the permission, set-id and sticky bits, so that a folder
  // compares equal to a plain 0755.
  return info.st_mode & 07777;
}

// A set, because a folder lists its entries in no fixed order. It looks one level deep and throws
// when the folder is missing, so a caller unsure of the folder has to check first.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::MakeDirs(src_); }

  // Runs `body` with the umask cleared, in frontend/src unless told otherwise.
  ProcessResult Run(const std::function<void()>& body, std::string cwd = "") {
    return test_support::RunInChild(
        [&] {
          // The umask of whoever runs the tests would otherwise change the modes: 022 would turn
          // 0666 into 0644. A body that needs another umask sets it after this.
          umask(0);
          body();
        },
        cwd.empty() ? src_ : cwd);
  }

  // Must stay declared before src_, whose initialiser uses it.
  test_support::TempDir tmp_;
  std::string src_ = tmp_ / "proj/frontend/src";
};

TEST_F(GenerateTest, WritesServiceAndSchemeIntoANewModelFolder) {
  ProcessResult result = Run([] { Generate("User", kUserFields); });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  std::string folder = src_ + "/user";
  EXPECT_EQ(NamesIn(folder),
            (std::set<std::string>{"user.service.ts", "UserScheme.vue"}));
  EXPECT_EQ(ReadFile(folder + "/user.service.ts"), ServiceText("User"));
  EXPECT_EQ(ReadFile(folder + "/UserScheme.vue"),
            SchemeText("User", kUserFields));
  // Created with 0755 and 0666 before the (here empty) umask.
  EXPECT_EQ(ModeOf(folder), 0755u);
  EXPECT_EQ(ModeOf(folder + "/user.service.ts"), 0666u);
  EXPECT_EQ(ModeOf(folder + "/UserScheme.vue"), 0666u);
}

TEST_F(GenerateTest, FolderAndServiceUseTheLowerCasedNameTheSchemeItsCapital) {
  struct Case {
    const char* structName;
    const char* folder;
    std::set<std::string> files;
  };
  // "OrderItem" lower-cased gives the folder and the service file, and capitalising gives
  // "Orderitem", so the inner capital is lost in the scheme's name as well. "_x" starts with a
  // character that has no upper case, so both files keep the same stem.
  const Case cases[] = {
      {"OrderItem",
       "orderitem",
       {"orderitem.service.ts", "OrderitemScheme.vue"}},
      {"_x", "_x", {"_x.service.ts", "_xScheme.vue"}},
      {"\xc3\xa4pfel",  // "äpfel": the whole first character is upper-cased
       "\xc3\xa4pfel",
       {"\xc3\xa4pfel.service.ts", "\xc3\x84pfelScheme.vue"}},
      {"ßeta",  // ß has no simple upper case to take
       "ßeta",
       {"ßeta.service.ts", "ßetaScheme.vue"}},
  };
  // The cases share one tree, so each needs a folder name of its own: a repeated one would end its
  // run at mkdir.
  for (const Case& c : cases) {
    ProcessResult result = Run([&] { Generate(c.structName, {}); });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(NamesIn(src_ + "/" + c.folder), c.files) << c.structName;
  }
}

TEST_F(GenerateTest, ExistingModelFolderEndsTheRunAndKeepsEarlierOutput) {
  // "USER" lower-cased is "user" again, so the second call meets the folder of the first. Its
  // empty field list differs from the first call's, which lets the scheme comparison below notice
  // an overwrite.
  ProcessResult result = Run([] {
    Generate("User", kUserFields);
    Generate("USER", {});
  });
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Failed to mkdir for model: mkdir " + src_ +
                            "/user: file exists\n");
  EXPECT_EQ(ReadFile(src_ + "/user/user.service.ts"), ServiceText("User"));
  EXPECT_EQ(ReadFile(src_ + "/user/UserScheme.vue"),
            SchemeText("User", kUserFields));
}

TEST_F(GenerateTest, PwdThroughLinkAndDotDotWritesIntoTheRealFrontendSrc) {
  // PWD reaches deep/frontend/src through link/.., which taken lexically
  // names tmp/frontend/src, another tree that must stay untouched.
  test_support::MakeDirs(tmp_ / "deep/inner");
  test_support::MakeDirs(tmp_ / "deep/frontend/src");
  test_support::MakeDirs(tmp_ / "frontend/src");
  fs::create_directory_symlink(tmp_ / "deep/inner", tmp_ / "link");
  ProcessResult result =
      Run([] { Generate("User", kUserFields); }, tmp_ / "link/../frontend/src");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(NamesIn(tmp_ / "deep/frontend/src/user"),
            (std::set<std::string>{"user.service.ts", "UserScheme.vue"}));
  EXPECT_TRUE(fs::is_empty(tmp_ / "frontend/src"));
}

TEST_F(GenerateTest, OutsideFrontendSrcEndsTheRunBeforeWriting) {
  // Compared with a listing taken after the run, so a stray file anywhere in the temporary tree is
  // noticed, not just one in frontend/src.
  std::string before = test_support::TreeListing(tmp_.path());
  ProcessResult result =
      Run([] { Generate("User", kUserFields); }, tmp_ / "proj/frontend");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Run this program in frontend/ directory\n");
  EXPECT_EQ(test_support::TreeListing(tmp_.path()), before);
}

TEST_F(GenerateTest, NameThatCannotBeCodeEndsTheRunBeforeItsFolder) {
  // A good model comes first: it shows that this setup can generate, and gives the later runs
  // existing output to leave alone.
  ASSERT_EQ(Run([] { Generate("User", kUserFields); }).status, 0);
  std::string before = test_support::TreeListing(tmp_.path());
  // The field's type must not be a primitive one, or PlanReferences would skip the entry and the
  // name would go unjudged.
  auto referencing = [](std::string model) {
    return std::vector<Field>{{"Owner", "Person", {{"data", {model}}}}};
  };
  // `shown` differs from the name where the message escapes bytes: a line feed appears as \x0a,
  // and a zero width space as its three bytes. The name with a NUL is built with its length, since
  // a plain literal would end at the NUL. The 245 letters with the 11 of ".service.ts" make a file
  // name of 256 bytes, one more than the 255 that common file systems take.
  const struct {
    std::string name;
    std::vector<Field> fields;
    std::string shown;  // in the message
  } cases[] = {
      {"Page[T any]", {}, "Page[T any]"},
      {"With Blank", {}, "With Blank"},
      {"../../../evil", {}, "../../../evil"},
      {"..", {}, ".."},
      {std::string("x\0y", 3), {}, "x\\x00y"},
      {"Esc\x1b[2J", {}, "Esc\\x1b[2J"},
      {"User\xe2\x80\x8b", {}, "User\\xe2\\x80\\x8b"},  // ZERO WIDTH SPACE
      {std::string(245, 'a'), {}, std::string(245, 'a')},
      {"Post", referencing("Foo-Bar"), "Foo-Bar"},
      {"Post", referencing("User'); alert(1); ('"), "User'); alert(1); ('"},
      {"Post", referencing("User\nimport"), "User\\x0aimport"},
      {"Post", referencing("\xe2\xb8\xaf"), "\xe2\xb8\xaf"},
      // The model's own name is judged before its references.
      {"Bad Name", referencing("Foo-Bar"), "Bad Name"},
  };
  for (const auto& c : cases) {
    ProcessResult result = Run([&] { Generate(c.name, c.fields); });
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err, "Invalid model name: " + c.shown + "\n");
    EXPECT_EQ(test_support::TreeListing(tmp_.path()), before) << c.name;
  }
}

TEST_F(GenerateTest, DataEntriesThatLoadNothingAreNotJudged) {
  // An empty value and a primitive field reference no model.
  std::vector<Field> fields = {{"A", "Person", {{"data", {""}}}},
                               {"B", "Date", {{"data", {"Foo-Bar"}}}},
                               {"C", "Person", {{"data", {}}}}};
  // "Foo-Bar" ends the run when it counts as a reference, as the test above shows, so status 0
  // means that the entry on the primitive field was skipped.
  ProcessResult result = Run([&] { Generate("Post", fields); });
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(src_ + "/post/PostScheme.vue"),
            SchemeText("Post", fields));
}

TEST_F(GenerateTest, ReadOnlyFrontendSrcFailsAtTheFolder) {
  ProcessResult result = Run([&] {
    BecomeOwnerOf(tmp_.path());
    // 0555 lets the owner list and enter the folder but not add to it, so mkdir is the first step
    // to fail.
    chmod(src_.c_str(), 0555);
    Generate("User", kUserFields);
  });
  if (result.status == kCannotDropRoot) GTEST_SKIP() << "cannot leave root";
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Failed to mkdir for model: mkdir " + src_ +
                            "/user: permission denied\n");
}

// frontend/src is never opened, and on Linux the model folder is held
// without being read (O_PATH), so either, unreadable to its owner, still
// gets the model; the POSIX fallback opens the model folder for reading, and
// fails as that open fails.
TEST_F(GenerateTest, FoldersTheOwnerMayNotRead) {
  std::string folder = src_ + "/user";
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int status;
    std::string errStart;  // all of it, but for the abort's trace
  };
  // 0333 leaves the right to write and enter but not to read. The umask 0444 replaces the cleared
  // one from Run and turns the new folder's 0755 into 0311, which its owner cannot read either.
  const Case cases[] = {
      {"frontend/src without read permission",
       [&] { chmod(src_.c_str(), 0333); }, 0, ""},
      {"a umask that takes the read right from the new folder",
       [] { umask(0444); }, VUEGEN_LINUX_CALLS ? 0 : 2,
       VUEGEN_LINUX_CALLS ? ""
                          : "panic: open " + folder + ": permission denied\n"},
  };
  for (const Case& c : cases) {
    ProcessResult result = Run([&] {
      BecomeOwnerOf(tmp_.path());
      c.setUp();
      Generate("User", kUserFields);
    });
    if (result.status == kCannotDropRoot) GTEST_SKIP() << "cannot leave root";
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_TRUE(result.err.starts_with(c.errStart)) << c.what << result.err;
    // An abort prints a trace after its message, so only its start is compared. The other cases
    // need the whole text checked, because starts_with is true of an empty start whatever was
    // printed.
    if (c.status != 2) {
      EXPECT_EQ(result.err, c.errStart) << c.what;
    }
    std::set<std::string> written;
    if (c.status == 0) written = {"user.service.ts", "UserScheme.vue"};
    // Gives the read right back so that this process can list the folder, even when it is not
    // root. The second chmod simply fails if no folder was made.
    chmod(src_.c_str(), 0755);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(fs::exists(folder) ? NamesIn(folder) : std::set<std::string>{},
              written)
        << c.what;
    // The next case has to make this folder anew, and mkdir would fail on one left behind.
    fs::remove_all(folder);
  }
}

TEST_F(GenerateTest, ReadOnlyModelFolderAbortsForServiceAndIsFatalForScheme) {
  std::string folder = src_ + "/user";
  // Generate refuses an existing folder, so the folder is made here and each writer is called
  // directly on it.
  test_support::MakeDirs(folder);
  auto inReadOnlyFolder = [&](const std::function<void()>& write) {
    return Run([&] {
      BecomeOwnerOf(tmp_.path());
      chmod(folder.c_str(), 0555);
      write();
    });
  };

  ProcessResult service = inReadOnlyFolder([&] {
    NewFilesFolder at = FolderAt(folder);
    GenerateService(PlanModel("User", {}), at);
  });
  if (service.status == kCannotDropRoot) GTEST_SKIP() << "cannot leave root";
  EXPECT_EQ(service.status, 2);
  EXPECT_TRUE(service.err.starts_with("panic: open " + folder +
                                      "/user.service.ts: permission denied\n"))
      << service.err;
  // The fatal messages start with "Failed to", so this tells the abort apart from the ending that
  // the scheme's failure has below.
  EXPECT_EQ(service.err.find("Failed to"), std::string::npos);

  ProcessResult scheme = inReadOnlyFolder([&] {
    NewFilesFolder at = FolderAt(folder);
    GenerateScheme(PlanModel("User", kUserFields), kUserFields, at);
  });
  EXPECT_EQ(scheme.status, 1);
  EXPECT_EQ(scheme.err, "Failed to create file: open " + folder +
                            "/UserScheme.vue: permission denied\n");
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(GenerateTest, ServiceWriteCutShortAbortsAndLeavesThePartialFile) {
  ProcessResult result = Run([] {
    LimitFileSize(100);
    Generate("User", kUserFields);
  });
  std::string service = src_ + "/user/user.service.ts";
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(
      result.err.starts_with("panic: write " + service + ": file too large\n"))
      << result.err;
  // The service text is longer than the limit, so its first 100 bytes are on disk. The run ends
  // there, before the scheme file is created.
  EXPECT_EQ(ReadFile(service), ServiceText("User").substr(0, 100));
  EXPECT_EQ(NamesIn(src_ + "/user"), std::set<std::string>{"user.service.ts"});
}

TEST_F(GenerateTest, SchemeWriteCutShortIsFatalAndLeavesBothFiles) {
  std::string serviceText = ServiceText("User");
  std::string schemeText = SchemeText("User", kUserFields);
  // The limit is the service's own size, so the service just fits while the scheme is cut. With a
  // scheme no longer than the service nothing would fail, hence an assertion before the run.
  ASSERT_GT(schemeText.size(), serviceText.size());
  ProcessResult result = Run([&] {
    LimitFileSize(serviceText.size());
    Generate("User", kUserFields);
  });
  std::string scheme = src_ + "/user/UserScheme.vue";
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Failed to write to file: write " + scheme + ": file too large\n");
  EXPECT_EQ(ReadFile(src_ + "/user/user.service.ts"), serviceText);
  EXPECT_EQ(ReadFile(scheme), schemeText.substr(0, serviceText.size()));
}

}  // namespace
}  // namespace generation
