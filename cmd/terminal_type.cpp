#include "cmd/terminal_type.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>  // after curses.h; its capability macros stay in this file
#include <unistd.h>

#include <cerrno>

#include "utils/failure.h"
#include "utils/platform.h"
#include "utils/shown_name.h"

namespace cmd {
namespace {

// ncurses' MAX_NAME_SIZE: it looks no longer name up, and says the
// database cannot be found.
constexpr std::size_t kLongestTerminfoName = 512;

// Why no file can be opened at the moment, when a resource has run out.
std::optional<std::string> CannotOpenFiles() {
  int probe = utils::OpenFolderHandle(AT_FDCWD, "/");
  if (probe < 0) return ResourceShortage(errno);
  close(probe);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ResourceShortage(int errnum) {
  if (errnum == ENOMEM || errnum == EMFILE || errnum == ENFILE)
    return utils::SystemErrorReason(errnum);
  return std::nullopt;
}

std::optional<std::string> TerminalTypeProblem(const std::string& type,
                                               int fd) {
  std::string named = "terminal type \"" + utils::ShownName(type) + "\"";
  std::string unknown = named + " is not in the terminfo database";
  if (type.size() > kLongestTerminfoName) return unknown;
  int found = 0;
  TERMINAL* saved = cur_term;
  if (setupterm(type.c_str(), fd, &found) != OK) {
    set_curterm(saved);
    // setupterm calls a type unknown also when it could open no terminfo
    // file, and leaves no errno that says so; a file that cannot be opened
    // now could not be then.
    if (std::optional<std::string> shortage = CannotOpenFiles())
      return "the terminfo database cannot be opened: " + *shortage;
    if (found == -1) return "the terminfo database cannot be found";
    return unknown;
  }
  const char* move = tigetstr("cup");
  bool canMove = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(set_curterm(saved));
  if (!canMove) return named + " cannot move the cursor";
  return std::nullopt;
}

}  // namespace cmd
