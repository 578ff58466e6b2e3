// The bounds of reading the models file, through the real binary: a file
// read once (a pipe here) that never ends stops the run before the form,
// with its path and the bound, instead of growing the run's copy of it
// until memory runs out.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "test_support.h"

namespace {

TEST(ModelsFileBounds, PipeThatNeverEndsStopsTheRunAtTheBound) {
  test_support::TempDir dir;
  test_support::MakeDirs(dir.path() + "/frontend/src");
  // The file size limit is a guard for a binary without the bound: it
  // stops the copy at twice the bound instead of at the end of memory, and
  // the timeout ends it if that limit does not.
  const std::string command =
      "yes '// one line of a models file that never ends' | "
      "timeout -s KILL 60 prlimit --fsize=2147483648 \"$VUEGEN\" /dev/stdin";
  auto start = std::chrono::steady_clock::now();
  test_support::ProcessResult result = test_support::RunProgram(
      {"/bin/sh", "-c", command}, dir.path() + "/frontend/src",
      {"VUEGEN=" + test_support::VuegenBinary()});
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Failed to read file with scanner: read /dev/stdin: longer than "
            "1 GiB\n");
  // About 2 s here (10 s under the sanitizers): the bound is met early.
  EXPECT_LT(took, std::chrono::seconds(45));
}

}  // namespace
