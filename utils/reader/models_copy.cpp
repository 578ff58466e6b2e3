/*
 * Decides whether a models file can be opened again for each scan or must be read through an
 * unnamed copy, and opens it for a scan either way. MakeModelsCopy comes first; the optional it
 * returns then picks the branch in both reopening functions. When it is empty, they open the path
 * afresh.
 */
#include "utils/reader/models_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "utils/failure.h"
#include "utils/platform.h"
#include "utils/reader/models_file_failure.h"

namespace utils {

std::optional<OpenFile> MakeModelsCopy(const OpenFile& file) {
  struct stat status;
  if (fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode) &&
      KernelFileSystem(file.fd, file.path) == nullptr)
    return std::nullopt;
  Result<int> made = MakeUnnamedFile();
  if (!made)
    FailOpening(
        SystemErrorText(made.error->operation, file.path, made.error->errnum));
  return OpenFile(made.value, file.path);
}

std::optional<OpenFile> ReopenModels(const std::string& path,
                                     const std::optional<OpenFile>& copy,
                                     int* errnum) {
  if (!copy) return OpenForReading(path, errnum);
  // The duplicate shares its offset with `copy`, which stands where the last write or read left
  // it, hence the seek to 0.
  int fd = fcntl(copy->fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) {
    *errnum = errno;
    // Only after errno is saved, since close may overwrite it.
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  return OpenFile(fd, path);
}

ModelsToScan ReopenModelsToScan(const std::string& path,
                                const std::optional<OpenFile>& copy,
                                const std::optional<FileIdentity>& listed) {
  ModelsToScan scan;
  if (copy) {
    int errnum = 0;
    scan.file = ReopenModels(path, copy, &errnum);
    if (!scan.file) scan.failure = SystemErrorText("open", path, errnum);
    scan.asListed = scan.file.has_value();
    return scan;
  }
  struct stat status;
  scan.file = OpenFileToScan(path, &status, &scan.failure);
  if (!scan.file) return scan;
  // Without a `listed` identity this is false, so the kernel file system check below still runs.
  scan.asListed =
      listed && S_ISREG(status.st_mode) && IdentityOf(status) == *listed;
  // The file the listing read, on its device, is on none of the kernel's.
  if (scan.asListed)
    scan.size = static_cast<uint64_t>(status.st_size);
  else if (OnKernelFileSystem(*scan.file, &scan.failure))
    scan.file.reset();
  return scan;
}

}  // namespace utils
