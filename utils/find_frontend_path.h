#pragma once
// The frontend root: the project directory that holds frontend/src, found
// from the working directory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// The path components of the absolute path `path`, from the root down. The
/// parent of each component is cleaned lexically (repeated "/" and "."
/// dropped, ".." taken back), so only the last component can be "." or "..";
/// a trailing "/" adds no component.
std::vector<std::string> PathComponents(std::string_view path);

/// The frontend root of the absolute working directory `path`: all components
/// but the last two, below "/" ("/" when none remain), provided the last two
/// are exactly "frontend" and "src". Nothing otherwise.
std::optional<std::string> FrontendRootOf(std::string_view path);

/// The frontend root (FrontendRootOf) of the working directory: `PWD` as it
/// stands when it is absolute, holds no "." or ".." component and names the
/// same directory as "." (so a path through a symbolic link is kept), else
/// the system's path. Ends the run (Fatal) with "Run this program in
/// frontend/ directory" unless the working directory is a frontend/src;
/// aborts when the system cannot tell the working directory (it was
/// removed, for instance).
std::string FindFrontendPath();

}  // namespace utils
