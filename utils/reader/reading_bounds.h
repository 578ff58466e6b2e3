#pragma once
// The bounds of reading a models file and the texts that say one was
// passed, naming the file and where: a line longer than the line reader
// holds, and a file read once (a pipe, a FIFO) longer than its copy may be.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace utils {

/// The most a models file that can be read only once may hold: the listing
/// keeps all of it in a copy (utils/models_copy.h).
inline constexpr uint64_t kReadOnceLimit = uint64_t{1} << 30;

/// "read <path>: line <line> is longer than 65,535 bytes"; without a
/// `line` (the bytes before it cannot be read again): "read <path>: a line
/// is longer than 65,535 bytes".
std::string LineTooLongText(std::string_view path,
                            std::optional<uint64_t> line);

/// "read <path>: longer than 1 GiB".
std::string ReadOnceTooLongText(std::string_view path);

/// The number, from 1, of the line that begins at byte `offset` of the file
/// open as `fd`: one more than the line feeds before it, read with
/// pread(2). Nothing when they cannot be read (a pipe).
std::optional<uint64_t> LineNumberAt(int fd, uint64_t offset);

}  // namespace utils
