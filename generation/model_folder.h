#pragma once
// The model folder, made and held so that its files cannot be sent
// elsewhere by a link.

#include <string>
#include <string_view>

#include "generation/write_file.h"

namespace generation {

/// Creates the folder `folderName` in <root>/frontend/src, which must be the
/// working directory (as FindFrontendPath makes sure), by its name relative
/// to it (mode 0755 before the umask, no parents), so that a path longer
/// than PATH_MAX does not matter. Its files are then created without
/// following a link (WriteNewFile): a folder swapped for a link after its
/// creation is refused, never written through. On Linux they are created
/// by their names, with no descriptor of the folder and no right to read
/// it; elsewhere the folder is held at once (OpenFolderHandle), which
/// needs that right. The result names the folder and gives its path
/// <root>/frontend/src/<folderName>, for messages. Ends the run with
/// "Failed to mkdir for model: mkdir <path>: <reason>" (Fatal) when the
/// folder cannot be made, and aborts with "open <path>: <reason>" when the
/// new folder cannot be held.
NewFilesFolder MakeModelFolder(std::string_view root,
                               const std::string& folderName);

}  // namespace generation
