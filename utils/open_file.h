#pragma once
// An open descriptor (a file read, a folder written into, the read-write
// memory copy of a models file) and the path it was opened by, closed when
// the handle goes away.

#include <sys/stat.h>

#include <optional>
#include <string>

namespace utils {

struct OpenFile {
  int fd = -1;
  std::string path;  // as given to the open, for error texts

  OpenFile(int descriptor, std::string name);
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();  // the result of the close is ignored
};

/// Opens `path` read-only. On failure returns nothing and sets `*errnum`.
std::optional<OpenFile> OpenForReading(const std::string& path, int* errnum);

/// Opens `path` read-only without waiting for a writer or a device (a FIFO
/// would block the open, a device feed a reading for ever), and keeps it only
/// when what was opened, a link followed, is a regular file or a directory
/// (whose reading then fails as a directory's does); `*status` gets what
/// fstat says of it. The descriptor stays non-blocking, so a read that would
/// wait fails (EAGAIN) instead. On failure returns nothing and sets
/// `*failure`: "open <path>: <reason>", "open <path>: not a regular file".
std::optional<OpenFile> OpenFileToScan(const std::string& path,
                                       struct stat* status,
                                       std::string* failure);

/// Whether `file` lies on a file system of the kernel's own
/// (KernelFileSystem: /proc files are regular to fstat, and may read
/// differently each time); then `*failure` gets "open <path>: not a regular
/// file (on proc)", with that file system's name.
bool OnKernelFileSystem(const OpenFile& file, std::string* failure);

}  // namespace utils
