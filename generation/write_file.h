#pragma once
// Writing one generated file in full.

#include <string>
#include <string_view>

#include "utils/open_file.h"
#include "utils/result.h"

namespace generation {

/// Creates the file `name` in `folder` (mode 0666 before the umask), writes
/// all of `text` and closes the file, ignoring the close's result. The file
/// must not exist yet, and a link in its place is not followed: anything
/// already there fails the open. The text is written by utils::WriteAll, so
/// a write that then fails (for instance with EFBIG past the file size
/// limit) is a failure. The error's operation is "open" or "write". Nothing
/// is removed after a failure: a partly written file stays.
utils::Result<> WriteNewFile(const utils::OpenFile& folder,
                             const std::string& name, std::string_view text);

}  // namespace generation
