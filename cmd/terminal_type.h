#pragma once
// Whether the form can run on a terminal type, asked of the terminfo
// database before ncurses starts (a failed newterm leaks what it allocated).

#include <optional>
#include <string>

namespace cmd {

/// Nothing when `type` is in the terminfo database and can move the cursor;
/// otherwise why not, as in: terminal type "dumb" cannot move the cursor.
/// `fd` is the terminal the type describes.
std::optional<std::string> TerminalTypeProblem(const std::string& type, int fd);

}  // namespace cmd
