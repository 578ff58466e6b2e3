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
  utils::OpenFile held(utils::OpenFolderHandle(AT_FDCWD, folder.c_str()),
                       folder);
  std::string before = test_support::TreeListing(tmp.path());
  for (const char* name : {"link.ts", "dangling.ts", "old.ts"}) {
    utils::Result<> written = WriteNewFile(held, name, "new\n");
    ASSERT_FALSE(written) << name;
    EXPECT_STREQ(written.error->operation, "open");
    EXPECT_EQ(written.error->errnum, EEXIST) << name;
  }
  EXPECT_EQ(test_support::TreeListing(tmp.path()), before);
  EXPECT_FALSE(fs::exists(tmp / "outside/missing.ts"));

  EXPECT_TRUE(WriteNewFile(held, "new.ts", "new\n"));
  EXPECT_EQ(test_support::ReadFile(folder + "/new.ts"), "new\n");
}

}  // namespace
}  // namespace generation
