#include "cmd/terminal_type.h"

#include <curses.h>
#include <term.h>  // after curses.h; its capability macros stay in this file

#include "utils/shown_name.h"

namespace cmd {
namespace {

// ncurses' MAX_NAME_SIZE: it looks no longer name up, and says the
// database cannot be found.
constexpr std::size_t kLongestTerminfoName = 512;

}  // namespace

std::optional<std::string> TerminalTypeProblem(const std::string& type,
                                               int fd) {
  std::string named = "terminal type \"" + utils::ShownName(type) + "\"";
  std::string unknown = named + " is not in the terminfo database";
  if (type.size() > kLongestTerminfoName) return unknown;
  int found = 0;
  TERMINAL* saved = cur_term;
  if (setupterm(type.c_str(), fd, &found) != OK) {
    set_curterm(saved);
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
