// A frontend/src deeper than PATH_MAX (4,096 bytes): no path to it can be
// passed to a single system call, so the tree is made and entered one
// folder at a time. The model is still made there, and messages still name
// the whole path.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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

constexpr char kModels[] =
    "package models\n"
    "\n"
    "type User struct {\n"
    "\tID   uint   `ui:\"hidden\"`\n"
    "\tName string `ui:\"label=Name\"`\n"
    "}\n";

// 25 folders of 200 bytes, then frontend/src: 5,000 bytes and more.
std::vector<std::string> DeepComponents() {
  std::vector<std::string> components(25, std::string(200, 'd'));
  components.push_back("frontend");
  components.push_back("src");
  return components;
}

// Removes what `dirfd` holds, one descriptor at a time: the paths are too
// long for TempDir's removal.
void EmptyFolder(int dirfd) {
  DIR* dir = fdopendir(dup(dirfd));
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : names) {
    if (unlinkat(dirfd, name.c_str(), 0) == 0) continue;
    int child =
        openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (child < 0) continue;
    EmptyFolder(child);
    close(child);
    unlinkat(dirfd, name.c_str(), AT_REMOVEDIR);
  }
}

// A project whose frontend/src lies DeepComponents() below a fresh folder.
class DeepFolder : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::canonical(dir_.path()).string();
    src_ = base_;
    int fd = open(base_.c_str(), O_PATH | O_DIRECTORY);
    for (const std::string& component : DeepComponents()) {
      ASSERT_EQ(mkdirat(fd, component.c_str(), 0755), 0) << component;
      int next = openat(fd, component.c_str(), O_PATH | O_DIRECTORY);
      close(fd);
      ASSERT_GE(next, 0) << component;
      fd = next;
      src_ += "/" + component;
    }
    srcFd_ = fd;
    ASSERT_GT(src_.size(), 5000u);
    ASSERT_GT(src_.size(), static_cast<size_t>(PATH_MAX));
  }

  void TearDown() override {
    int fd = open(base_.c_str(), O_RDONLY | O_DIRECTORY);
    EmptyFolder(fd);
    close(fd);
    close(srcFd_);
  }

  // Generate for `name` in a child that has entered frontend/src folder by
  // folder, with the whole path in PWD, as a shell keeps it.
  test_support::ProcessResult GenerateThere(const std::string& name) {
    std::string models = dir_.Write("models.go", kModels);
    std::vector<entities::Field> fields = FieldsOf(models, name);
    return test_support::RunInChild([&] {
      if (chdir(base_.c_str()) != 0) std::abort();
      for (const std::string& component : DeepComponents())
        if (chdir(component.c_str()) != 0) std::abort();
      setenv("PWD", src_.c_str(), 1);
      generation::Generate(name, fields);
    });
  }

  static std::vector<entities::Field> FieldsOf(const std::string& models,
                                               const std::string& name) {
    utils::ModelsFile listed = utils::GetStructList(models);
    return utils::GetStructFields(listed, name);
  }

  // The content of the file `name` in the model folder `folder`.
  std::string ReadInSrc(const std::string& folder, const std::string& name) {
    int dirfd = openat(srcFd_, folder.c_str(), O_PATH | O_DIRECTORY);
    if (dirfd < 0) return "(no folder " + folder + ")";
    int fd = openat(dirfd, name.c_str(), O_RDONLY);
    close(dirfd);
    if (fd < 0) return "(no file " + name + ")";
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(got));
    close(fd);
    return text;
  }

  test_support::TempDir dir_;
  std::string base_, src_;
  int srcFd_ = -1;
};

TEST_F(DeepFolder, GetsItsModel) {
  test_support::ProcessResult result = GenerateThere("User");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadInSrc("user", "user.service.ts"),
            generation::ServiceText("User"));
  EXPECT_EQ(
      ReadInSrc("user", "UserScheme.vue"),
      generation::SchemeText("User", FieldsOf(dir_ / "models.go", "User")));
}

TEST_F(DeepFolder, MessagesNameTheWholePath) {
  ASSERT_EQ(mkdirat(srcFd_, "user", 0755), 0);
  test_support::ProcessResult result = GenerateThere("User");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Failed to mkdir for model: mkdir " + src_ +
                            "/user: file exists\n");
}

}  // namespace
