#pragma once
// Models files that can be read only once (a pipe, a FIFO, /dev/stdin, a
// terminal): the listing keeps a private copy of what it read, and every
// model's scan reads that copy instead of the models file.

#include <cstdint>
#include <optional>
#include <string>

#include "utils/open_file.h"
#include "utils/reader/file_identity.h"

namespace utils {

/// For a models file that is not a regular file (or is one of the kernel's,
/// KernelFileSystem, which may read differently each time), an empty file
/// that no folder lists (MakeUnnamedFile) to copy it into, named `file.path`
/// in error texts; nothing for a regular file, which is opened afresh for
/// each model.
/// Ends the run (Fatal "Failed to open a file: <call> <path>: <reason>",
/// <call> the one that failed: memfd_create on Linux, mkstemp or unlink
/// elsewhere) when that file cannot be made.
std::optional<OpenFile> MakeModelsCopy(const OpenFile& file);

/// A handle at the first byte of the models file for one model's scan: on
/// `copy` when the listing made one (sharing its position, so one scan at a
/// time), otherwise `path` opened afresh. Nothing, with `*errnum` set, when
/// the open fails.
std::optional<OpenFile> ReopenModels(const std::string& path,
                                     const std::optional<OpenFile>& copy,
                                     int* errnum);

/// The models file opened for one model's scan.
struct ModelsToScan {
  std::optional<OpenFile> file;  // at its first byte; nothing on failure
  /// Whether it holds the bytes the listing read, so that the listing's
  /// places hold in it: the copy always does, the file at `path` when it has
  /// the identity `listed` that the listing took.
  bool asListed = false;
  /// The size the listing saw, when the file is the one it read: the bytes
  /// past it are none of the listing's.
  std::optional<uint64_t> size;
  std::string failure;  // why it could not be opened ("open <path>: ...")
};

/// ReopenModels for a model's scan after the form: the file at `path` is
/// opened as OpenFileToScan opens it, so that one turned into a FIFO or a
/// device meanwhile fails at once instead of blocking, and refused on a
/// file system of the kernel's (OnKernelFileSystem) unless it is the file
/// the listing read.
ModelsToScan ReopenModelsToScan(const std::string& path,
                                const std::optional<OpenFile>& copy,
                                const std::optional<FileIdentity>& listed);

}  // namespace utils
