#pragma once
// Models files that can be read only once (a pipe, a FIFO, /dev/stdin, a
// terminal): the listing keeps a private copy of what it read, and every
// model's scan reads that copy instead of the models file.

#include <optional>
#include <string>

#include "utils/open_file.h"

namespace utils {

/// For a models file that is not a regular file, an empty file that no
/// folder lists (MakeUnnamedFile) to copy it into, named `file.path` in error
/// texts; nothing for a regular file, which is opened afresh for each model.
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

}  // namespace utils
