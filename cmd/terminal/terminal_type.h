#pragma once
// What the terminfo database says of a terminal type: whether the form can
// run on it, asked before ncurses starts (a failed newterm leaks what it
// allocated), and the bytes that leave the form's screen, kept once it has
// started for a crash to write.

#include <optional>
#include <string>
#include <string_view>

namespace cmd {

/// The system's reason when `errnum`, left by a terminal library call that
/// failed, says a resource ran out (memory, file descriptors: "too many open
/// files"); nothing for any other error, which the call's own failure says
/// better.
std::optional<std::string> ResourceShortage(int errnum);

/// Nothing when `type` is in the terminfo database and can move the cursor;
/// otherwise why not, as in: terminal type "dumb" cannot move the cursor.
/// `fd` is the terminal the type describes. A lookup that failed because
/// files could not be opened says so: "the terminfo database cannot be
/// opened: too many open files".
std::optional<std::string> TerminalTypeProblem(const std::string& type, int fd);

/// The bytes that take a full-screen program's screen away on the terminal
/// ncurses drives now (cur_term), as endwin does: the terminfo strings sgr0,
/// cnorm and rmkx, the cursor to the start of the last of `rows` rows (cup;
/// on a terminal without rmcup the shell goes on below what was drawn),
/// then rmcup; those it has, without their padding.
std::string ScreenLeavingText(int rows);

/// `capability` without the padding specifications ("$<5>", "$<2*/>") that
/// only tputs understands; a "$<" that starts none stays.
std::string WithoutPadding(std::string_view capability);

}  // namespace cmd
