#include "generation/model_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "utils/failure.h"
#include "utils/platform.h"

namespace generation {

NewFilesFolder MakeModelFolder(std::string_view root,
                               const std::string& folderName) {
  constexpr std::string_view kSrc = "/frontend/src/";
  std::string path;
  path.reserve(root.size() + kSrc.size() + folderName.size());
  ((path += root) += kSrc) += folderName;
  // frontend/src is the working directory, so a name relative to it reaches
  // the folder however long the path is, with no descriptor of its own.
  if (mkdirat(AT_FDCWD, folderName.c_str(), 0755) != 0)
    utils::Fatal("Failed to mkdir for model: " +
                 utils::SystemErrorText("mkdir", path, errno));
  NewFilesFolder folder{folderName, std::move(path)};
  if constexpr (!utils::kOpensFollowingNoLink) {
    int held = utils::OpenFolderHandle(AT_FDCWD, folderName.c_str());
    if (held < 0)
      utils::Abort(utils::SystemErrorText("open", folder.path, errno));
    folder.held = utils::OpenFile(held, folder.path);
  }
  return folder;
}

}  // namespace generation
