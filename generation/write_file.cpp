/*
 * Creates a file by its path where the system can refuse links along it, and otherwise through a
 * folder descriptor that is kept in the folder for later calls.
 */
#include "generation/write_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "utils/platform.h"
#include "utils/write_all.h"

namespace generation {

utils::Result<> WriteNewFile(NewFilesFolder& folder, const std::string& name,
                             std::string_view text) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  if (folder.held.fd < 0) {
    std::string beneath = folder.name + "/" + name;
    fd = utils::OpenFollowingNoLink(AT_FDCWD, beneath.c_str(), kFlags, 0666);
    // Only ENOSYS leads to the descriptor route; any other error, such as EEXIST for a file
    // already there, is final.
    if (fd < 0 && errno != ENOSYS) return utils::Failed("open", errno);
    if (fd < 0) {
      int held = utils::OpenFolderHandle(AT_FDCWD, folder.name.c_str());
      if (held < 0) return utils::Failed("open", errno);
      folder.held = utils::OpenFile(held, folder.path);
    }
  }
  // Still negative only when the folder is held, from before or just now.
  if (fd < 0) fd = openat(folder.held.fd, name.c_str(), kFlags, 0666);
  if (fd < 0) return utils::Failed("open", errno);
  utils::Result<> written = utils::WriteAll(fd, text);
  close(fd);
  return written;
}

}  // namespace generation
