#pragma once
// The struct listing: one name for every declaration line of the models file.

#include <optional>
#include <string>
#include <vector>

#include "utils/declarations.h"
#include "utils/open_file.h"

namespace utils {

/// Reads `file` from its current position to its end and lists the struct
/// names it declares (declarations.h) in file order; a name may occur twice.
/// With `copy` set, every byte read is written to it as well. Ends the run
/// (Fatal "Failed to read file with scanner: <reason>") when the reading
/// fails.
std::vector<std::string> ListStructs(const OpenFile& file,
                                     std::optional<OpenFile>* copy);

/// Opens `filePath`, lists its structs and closes it. With `copy` given, a
/// models file that can be read only once is copied into `*copy` on the way
/// (models_copy.h); a regular file leaves it empty. Ends the run (Fatal) when
/// the file cannot be opened ("Failed to open a file: open <path>:
/// <reason>") or read, as ListStructs does.
std::vector<std::string> GetStructList(const std::string& filePath,
                                       std::optional<OpenFile>* copy = nullptr);

}  // namespace utils
