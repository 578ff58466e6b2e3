#include "cmd/terminal/terminal_type.h"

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

// Padding is a delay in milliseconds: digits, perhaps a '.' and a tenth,
// then '*' (per line affected) and '/' (mandatory) in either order.
bool IsPadding(std::string_view inside) {
  std::size_t at = 0;
  while (at < inside.size() && inside[at] >= '0' && inside[at] <= '9') ++at;
  if (at == 0) return false;
  if (at < inside.size() && inside[at] == '.') {
    ++at;
    if (at < inside.size() && inside[at] >= '0' && inside[at] <= '9') ++at;
  }
  std::string_view flags = inside.substr(at);
  return flags.empty() || flags == "*" || flags == "/" || flags == "*/" ||
         flags == "/*";
}

}  // namespace

std::string WithoutPadding(std::string_view capability) {
  std::string text;
  for (std::size_t at = 0; at < capability.size();) {
    std::size_t start = capability.find("$<", at);
    if (start == std::string_view::npos) {
      text.append(capability.substr(at));
      break;
    }
    std::size_t end = capability.find('>', start + 2);
    bool padding = end != std::string_view::npos &&
                   IsPadding(capability.substr(start + 2, end - start - 2));
    std::size_t next = padding ? end + 1 : start + 2;
    text.append(capability.substr(at, start - at));
    if (!padding) text.append("$<");
    at = next;
  }
  return text;
}

std::string ScreenLeavingText(int rows) {
  auto string = [](const char* name) -> const char* {
    const char* value = tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
  };
  std::string text;
  for (const char* name : {"sgr0", "cnorm", "rmkx"})
    if (const char* value = string(name)) text += WithoutPadding(value);
  const char* move = string("cup");
  if (move != nullptr && rows > 0)
    if (const char* moved = tiparm(move, rows - 1, 0))
      text += WithoutPadding(moved);
  if (const char* leave = string("rmcup")) text += WithoutPadding(leave);
  return text;
}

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
