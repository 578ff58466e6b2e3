#pragma once
// The model folder, made and held so that its files cannot be sent
// elsewhere by a link.

#include <string>
#include <string_view>

#include "utils/open_file.h"

namespace generation {

/// Creates the folder `folderName` in <root>/frontend/src, which must be the
/// working directory (as FindFrontendPath makes sure), by its name relative
/// to it (mode 0755 before the umask, no parents), so that a path longer
/// than PATH_MAX does not matter; then opens it without following a link: a
/// folder swapped for a link after its creation is refused, never written
/// through. The folder is held by OpenFolderHandle: on Linux that needs no
/// right to read it; elsewhere it does. The result holds the folder's
/// descriptor and its path <root>/frontend/src/<folderName>, for messages.
/// Ends the run with "Failed to mkdir for model: mkdir <path>: <reason>"
/// (Fatal) when the folder cannot be made, and aborts with "open <path>:
/// <reason>" when the new folder cannot be opened.
utils::OpenFile MakeModelFolder(std::string_view root,
                                const std::string& folderName);

}  // namespace generation
