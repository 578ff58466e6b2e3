#pragma once
// Writing one generated file in full.

#include <optional>
#include <string>
#include <string_view>

namespace generation {

/// The step of WriteWholeFile that failed and the system's error number.
struct WriteFailure {
  std::string operation;  // "open" or "write"
  int errnum = 0;
};

/// Creates or truncates `path` (mode 0666 before the umask), writes all of
/// `text` and closes the file, ignoring the close's result. A write that the
/// system cuts short is continued; one that then fails (for instance with
/// EFBIG past the file size limit) is a failure. Nothing is removed after a
/// failure: a partly written file stays.
std::optional<WriteFailure> WriteWholeFile(const std::string& path,
                                           std::string_view text);

}  // namespace generation
