#include "generation/write_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "utils/write_all.h"

namespace generation {

utils::Result<> WriteNewFile(const utils::OpenFile& folder,
                             const std::string& name, std::string_view text) {
  int fd = openat(folder.fd, name.c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return utils::Failed("open", errno);
  utils::Result<> written = utils::WriteAll(fd, text);
  close(fd);
  return written;
}

}  // namespace generation
