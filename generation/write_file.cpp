#include "generation/write_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace generation {
namespace {

// Returns 0 once all of `text` is written, else the error number.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A regular file that takes no byte of a non-empty write has no reason
    // to give; EIO is the closest one.
    if (written == 0) return EIO;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace

std::optional<WriteFailure> WriteNewFile(const utils::OpenFile& folder,
                                         const std::string& name,
                                         std::string_view text) {
  int fd = openat(folder.fd, name.c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return WriteFailure{"open", errno};
  int errnum = WriteAll(fd, text);
  close(fd);
  if (errnum != 0) return WriteFailure{"write", errnum};
  return std::nullopt;
}

}  // namespace generation
