#pragma once
// Where the reader's bytes come from: an open file read on from its
// position, an open file read from an offset with pread(2) (its position left
// alone), a window kept of a file, or a text in memory, as the reader's tests
// give it. Nothing maps the file: a failing read stays a read failure.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "utils/open_file.h"
#include "utils/reader/read_window.h"

namespace utils {

/// The name of a text source that is given none.
inline const std::string kTextSourcePath = "text";

class ByteSource {
 public:
  /// `file` read from its current position; it must outlive the source.
  static ByteSource OfFile(const OpenFile& file);
  /// The file of `window` from byte `offset` on; `path` names it in errors.
  static ByteSource InWindow(ReadWindow& window, const std::string& path,
                             uint64_t offset);
  /// `text`, which must outlive the source, as a file named `path` whose
  /// bytes from `offset` on it holds.
  /// The source keeps a pointer to `path`, so the default is a name that
  /// lives as long as the program, not a temporary.
  static ByteSource OfText(std::string_view text, uint64_t offset = 0,
                           const std::string& path = kTextSourcePath);

  /// Up to `size` bytes into `into`: the count, 0 at the end, or -1 with
  /// errno set.
  ssize_t Read(char* into, size_t size);

  /// The number, from 1, of the line that begins at byte `offset`
  /// (LineNumberAt, reading_bounds.h); nothing when the bytes before it
  /// cannot be read again.
  std::optional<uint64_t> LineNumberAt(uint64_t offset) const;

  /// The size of the whole file (fstat), or of the text; nothing when not
  /// known.
  std::optional<uint64_t> Size() const;

  /// The offset of the first byte the source gives.
  uint64_t Start() const { return start_; }
  /// The path that error texts name.
  const std::string& Path() const { return *path_; }

 private:
  enum class Kind { kFile, kWindow, kText };
  ByteSource(Kind kind, const std::string& path, uint64_t start)
      : kind_(kind), path_(&path), start_(start) {}

  Kind kind_;
  const std::string* path_;
  uint64_t start_ = 0;
  uint64_t done_ = 0;  // bytes given so far
  int fd_ = -1;
  ReadWindow* window_ = nullptr;
  std::string_view text_;
};

/// The bytes of one models file for a listing or a scan: read forward from
/// its start, or at a place, of an open file or of a text.
class ModelsBytes {
 public:
  /// `file`, from its current position, which counts as its start; it
  /// must outlive the bytes. A place is read through a window (pread),
  /// which with `size` takes the file to end there.
  static ModelsBytes OfFile(const OpenFile& file,
                            std::optional<uint64_t> size = std::nullopt);
  /// `text`, which must outlive the bytes, as a file named `path`.
  static ModelsBytes OfText(std::string_view text, std::string path);

  /// The bytes from the start on.
  ByteSource FromStart();
  /// The bytes from byte `offset` on.
  ByteSource At(uint64_t offset);

 private:
  ModelsBytes() = default;

  const OpenFile* file_ = nullptr;
  std::optional<uint64_t> size_;
  std::unique_ptr<ReadWindow> window_;  // made for the first place
  std::string_view text_;
  std::string path_;
};

}  // namespace utils
