#pragma once
// Writing one generated file in full.

#include <string>
#include <string_view>

#include "utils/open_file.h"
#include "utils/result.h"

namespace generation {

/// A folder that new files are created in without following a link: `name`
/// relative to the working directory, `path` for messages, and `held`, its
/// descriptor, only where the system cannot create a file by its name
/// without following a link (utils::OpenFollowingNoLink); -1 otherwise.
struct NewFilesFolder {
  std::string name;
  std::string path;
  utils::OpenFile held{-1, ""};
};

/// Creates the file `name` in `folder` (mode 0666 before the umask), writes
/// all of `text` and closes the file, ignoring the close's result. The file
/// must not exist yet, and no link is followed on the way to it: anything
/// already there, or a link in place of the folder, fails the open. Where
/// the folder is not held yet and must be (the system refuses
/// OpenFollowingNoLink), it is held from now on. The text is written by
/// utils::WriteAll, so a write that then fails (for instance with EFBIG
/// past the file size limit) is a failure. The error's operation is "open"
/// or "write". Nothing is removed after a failure: a partly written file
/// stays.
utils::Result<> WriteNewFile(NewFilesFolder& folder, const std::string& name,
                             std::string_view text);

}  // namespace generation
