/*
 * Checks how a project root is derived from a path ending in frontend/src, first on plain strings,
 * then in real directories. The string tests call FrontendRootOf and PathComponents directly and
 * touch no file system. The fixture's tests run FindFrontendPath through RunInChild with a chosen
 * working directory, mostly under a chosen PWD, and judge it by exit status and standard error.
 */
#include "utils/find_frontend_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "test_support.h"

namespace utils {
namespace {

TEST(FrontendRootOf, IsTheDirectoryAboveTheFrontendThatHoldsSrc) {
  // The last component is compared uncleaned: "/home/a/proj/frontend/src/." ends in "src", "." and
  // gives nothing, while in "/a/frontend/x/../src" the ".." lies in the parent, which cleans to
  // "/a/frontend", so the root is "/a".
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/home/a/proj/frontend/src", "/home/a/proj"},
      {"/home/a/proj/frontend/src/", "/home/a/proj"},
      {"/frontend/src", "/"},
      {"/frontend/frontend/src", "/frontend"},
      {"/x/frontend/y/frontend/src", "/x/frontend/y"},
      {"//home//a/./b/../proj/frontend/src", "/home/a/proj"},
      {"/a/frontend/x/../src", "/a"},
      {"/home/a/proj/frontend", std::nullopt},
      {"/home/a/proj/frontend/src/user", std::nullopt},
      {"/home/a/proj/Frontend/src", std::nullopt},
      {"/home/a/proj/frontend/SRC", std::nullopt},
      {"/home/a/proj/frontend/src/.", std::nullopt},
      {"/home/a/proj/frontend/src/x/..", std::nullopt},
      {"/src", std::nullopt},
      {"/", std::nullopt},
  };
  for (const auto& [path, root] : cases)
    EXPECT_EQ(FrontendRootOf(path), root) << path;
}

TEST(PathComponents, OnlyTheLastComponentEscapesCleaning) {
  // The tail ".." is taken first, then its parent "/a//b/./c/../d/" is cleaned to "/a/b/d".
  EXPECT_EQ(PathComponents("/a//b/./c/../d/.."),
            (std::vector<std::string>{"a", "b", "d", ".."}));
  EXPECT_EQ(PathComponents("/../a/"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(PathComponents("//").empty());
}

// A project whose frontend is also reached through the link work -> frontend.
class WorkingDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::MakeDirs(tmp_ / "proj/frontend/src");
    std::filesystem::create_directory_symlink(tmp_ / "proj/frontend",
                                              tmp_ / "work");
    // getcwd reports a path with links resolved, so the expected root must be canonical too, in
    // case the temporary directory is itself reached through a link.
    physicalRoot_ = std::filesystem::canonical(tmp_.path()).string() + "/proj";
  }

  // What FindFrontendPath gives in `cwd` with `pwd` as PWD (unset when null).
  test_support::ProcessResult RootSeen(const std::string& cwd,
                                       const char* pwd) {
    return test_support::RunInChild(
        [&] {
          if (pwd)
            setenv("PWD", pwd, 1);
          else
            unsetenv("PWD");
          // The root goes to the same stream as a failure's report, so the status is needed to
          // tell them apart.
          std::fputs(FindFrontendPath().c_str(), stderr);
        },
        cwd);
  }

  test_support::TempDir tmp_;
  std::string physicalRoot_;
};

TEST_F(WorkingDirectoryTest, PwdNamingTheDirectoryIsJudgedAsWritten) {
  // PWD names the working directory and is kept, so the last two components are "work" and "src"
  // and the run ends, although the resolved path ends in frontend/src.
  auto result = RootSeen(tmp_ / "work/src", (tmp_ / "work/src").c_str());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Run this program in frontend/ directory\n");

  // The trailing "/" makes PWD differ from getcwd's text, so the match rests on comparing device
  // and inode.
  result = RootSeen(tmp_ / "proj/frontend/src/",
                    (tmp_ / "proj/frontend/src/").c_str());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, tmp_ / "proj");
}

TEST_F(WorkingDirectoryTest, SystemPathWhenPwdIsUnsetRelativeOrElsewhere) {
  std::string elsewhere = tmp_ / "proj";
  // The last value has the right ending but cannot be stat'ed; judged by its text alone it would
  // give "/nonexistent".
  for (const char* pwd : {static_cast<const char*>(nullptr), "work/src",
                          elsewhere.c_str(), "/nonexistent/frontend/src"}) {
    auto result = RootSeen(tmp_ / "work/src", pwd);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, physicalRoot_) << (pwd ? pwd : "(unset)");
  }
}

TEST_F(WorkingDirectoryTest, SystemPathWhenPwdHoldsDotOrDotDot) {
  // lnk/.. is proj itself, while taken lexically it would be tmp, another
  // project whose frontend/src would then receive the output.
  test_support::MakeDirs(tmp_ / "proj/inner");
  test_support::MakeDirs(tmp_ / "frontend/src");
  std::filesystem::create_directory_symlink(tmp_ / "proj/inner", tmp_ / "lnk");
  for (const std::string& pwd :
       {tmp_ / "lnk/../frontend/src", tmp_ / "proj/./frontend/src",
        tmp_ / "proj/frontend/src/.", tmp_ / "proj/frontend/../frontend/src"}) {
    auto result = RootSeen(tmp_ / "proj/frontend/src", pwd.c_str());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, physicalRoot_) << pwd;
  }
}

TEST_F(WorkingDirectoryTest, RemovedWorkingDirectoryAborts) {
  std::string doomed = tmp_ / "proj/frontend/src";
  auto result = test_support::RunInChild(
      [&] {
        // The removal has to happen inside the child, once it stands in the directory, for getcwd
        // to fail.
        std::filesystem::remove(doomed);
        FindFrontendPath();
      },
      doomed);
  EXPECT_EQ(result.status, 2);
  // Only the beginning is compared, because the call trace follows it.
  EXPECT_TRUE(
      result.err.starts_with("panic: getcwd .: no such file or directory\n"))
      << result.err;
}

}  // namespace
}  // namespace utils
