#pragma once
// An open descriptor (a file read, a folder written into, the read-write
// memory copy of a models file) and the path it was opened by, closed when
// the handle goes away.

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

}  // namespace utils
