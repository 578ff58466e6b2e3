#pragma once
// Writing one generated file in full.

#include <optional>
#include <string>
#include <string_view>

#include "utils/open_file.h"

namespace generation {

/// The step of WriteNewFile that failed and the system's error number.
struct WriteFailure {
  std::string operation;  // "open" or "write"
  int errnum = 0;
};

/// Creates the file `name` in `folder` (mode 0666 before the umask), writes
/// all of `text` and closes the file, ignoring the close's result. The file
/// must not exist yet, and a link in its place is not followed: anything
/// already there fails the open. A write that the system cuts short is
/// continued; one that then fails (for instance with EFBIG past the file
/// size limit) is a failure. Nothing is removed after a failure: a partly
/// written file stays.
std::optional<WriteFailure> WriteNewFile(const utils::OpenFile& folder,
                                         const std::string& name,
                                         std::string_view text);

}  // namespace generation
