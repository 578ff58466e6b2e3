/*
 * Creates one model folder relative to an open descriptor of the working directory and returns it
 * open; the full paths serve messages and the returned holder, not the system calls.
 */
#include "generation/model_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "utils/failure.h"
#include "utils/platform.h"

namespace generation {

utils::OpenFile MakeModelFolder(const std::string& root,
                                const std::string& folderName) {
  std::string srcPath = root + "/frontend/src";
  std::string path = srcPath + "/" + folderName;
  auto mkdirFailed = [&path](int errnum) {
    utils::Fatal("Failed to mkdir for model: " +
                 utils::SystemErrorText("mkdir", path, errnum));
  };
  // frontend/src is the working directory: "." reaches it however long its
  // path is.
  int srcFd = utils::OpenFolderHandle(AT_FDCWD, ".");
  if (srcFd < 0) mkdirFailed(errno);
  utils::OpenFile src(srcFd, srcPath);
  // An entry that already has this name makes the call fail, so a model never goes into an older
  // folder.
  if (mkdirat(src.fd, folderName.c_str(), 0755) != 0) mkdirFailed(errno);
  int folderFd = utils::OpenFolderHandle(src.fd, folderName.c_str());
  if (folderFd < 0) utils::Abort(utils::SystemErrorText("open", path, errno));
  return utils::OpenFile(folderFd, path);
}

}  // namespace generation
