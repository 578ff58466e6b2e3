#include "generation/model_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "utils/failure.h"
#include "utils/platform.h"

namespace generation {

utils::OpenFile MakeModelFolder(std::string_view root,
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
  int folderFd = utils::OpenFolderHandle(AT_FDCWD, folderName.c_str());
  if (folderFd < 0) utils::Abort(utils::SystemErrorText("open", path, errno));
  return utils::OpenFile(folderFd, std::move(path));
}

}  // namespace generation
