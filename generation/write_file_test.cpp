#include "generation/write_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "test_support.h"
#include "utils/platform.h"

namespace generation {
namespace {

namespace fs = std::filesystem;

// Whatever stands where the new file goes is left as it is, and nothing is
// written through a link.
TEST(WriteNewFile, RefusesAnythingAlreadyInPlaceOfTheFile) {
  test_support::TempDir tmp;
  std::string outside = tmp.Write("outside/victim.ts", "precious\n");
  std::string folder = tmp / "folder";
  test_support::MakeDirs(folder);
  fs::create_symlink(outside, folder + "/link.ts");
  fs::create_symlink(tmp / "outside/missing.ts", folder + "/dangling.ts");
  test_support::WriteFile(folder + "/old.ts", "old\n");
  NewFilesFolder at{folder, folder};
  std::string before = test_support::TreeListing(tmp.path());
  for (const char* name : {"link.ts", "dangling.ts", "old.ts"}) {
    utils::Result<> written = WriteNewFile(at, name, "new\n");
    ASSERT_FALSE(written) << name;
    EXPECT_STREQ(written.error->operation, "open");
    EXPECT_EQ(written.error->errnum, EEXIST) << name;
  }
  EXPECT_EQ(test_support::TreeListing(tmp.path()), before);
  EXPECT_FALSE(fs::exists(tmp / "outside/missing.ts"));

  EXPECT_TRUE(WriteNewFile(at, "new.ts", "new\n"));
  EXPECT_EQ(test_support::ReadFile(folder + "/new.ts"), "new\n");
}

// A link in place of the folder is refused, and nothing is written where
// it points, whether the folder is held yet or not.
TEST(WriteNewFile, RefusesALinkInPlaceOfTheFolder) {
  test_support::TempDir tmp;
  test_support::MakeDirs(tmp / "outside");
  fs::create_directory_symlink(tmp / "outside", tmp / "folder");
  NewFilesFolder at{tmp / "folder", tmp / "folder"};
  utils::Result<> written = WriteNewFile(at, "new.ts", "new\n");
  ASSERT_FALSE(written);
  EXPECT_STREQ(written.error->operation, "open");
  EXPECT_TRUE(fs::is_empty(tmp / "outside"));
}

}  // namespace
}  // namespace generation
