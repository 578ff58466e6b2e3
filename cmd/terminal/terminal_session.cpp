#include "cmd/terminal/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "cmd/terminal/terminal_keys.h"
#include "cmd/terminal/terminal_rescue.h"
#include "cmd/terminal/terminal_type.h"
#include "utils/failure.h"
#include "utils/shown_name.h"

namespace cmd {
namespace {

constexpr const char* kTtyPath = "/dev/tty";
constexpr int kEscapeDelayMs = 25;
constexpr int kReadTimeoutMs = 100;  // how soon a caught signal is seen

// wget_wch gives ERR both for "no key yet" and for a dead terminal; poll
// tells them apart.
void AbortIfUnreadable(int fd) {
  pollfd watch{fd, POLLIN, 0};
  if (poll(&watch, 1, 0) <= 0) return;
  if (!(watch.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
  char byte = 0;
  ssize_t got = read(fd, &byte, 1);
  std::string reason = got < 0
                           ? utils::SystemErrorText("read", kTtyPath, errno)
                           : std::string("read ") + kTtyPath + ": end of file";
  utils::Abort("cannot read the terminal: " + reason);
}

// The size ncurses takes the window to have: LINES and COLUMNS when set,
// the terminal's otherwise.
std::pair<long, long> WindowSize(int fd) {
  winsize size{};
  ioctl(fd, TIOCGWINSZ, &size);
  auto fromEnvironment = [](const char* name, long otherwise) {
    const char* value = std::getenv(name);
    long number = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
    return number > 0 ? number : otherwise;
  };
  return {fromEnvironment("COLUMNS", size.ws_col),
          fromEnvironment("LINES", size.ws_row)};
}

// Why newterm failed, as far as can be told: a resource that ran out
// (`errnum`), or a window larger than ncurses counts.
std::string NewtermFailure(const char* type, int fd, int errnum) {
  auto [columns, rows] = WindowSize(fd);
  std::string reason =
      "newterm failed for terminal type \"" + utils::ShownName(type) + "\" (" +
      std::to_string(columns) + "x" + std::to_string(rows) + ")";
  constexpr long kMostCells = std::numeric_limits<NCURSES_SIZE_T>::max();
  if (std::optional<std::string> shortage = ResourceShortage(errnum))
    reason += ": " + *shortage;
  else if (columns > kMostCells || rows > kMostCells)
    reason += ": ncurses holds at most " + std::to_string(kMostCells) +
              " rows and columns";
  return reason;
}

}  // namespace

KeyInput KeyInputOf(int status, wint_t code) {
  if (status == OK) return KeyInput::Of(static_cast<char32_t>(code));
  switch (code) {
    case KEY_ENTER:
      return KeyInput::Function(KeyInput::Kind::EnterKey);
    case KEY_BTAB:
      return KeyInput::Function(KeyInput::Kind::BackTabKey);
    case KEY_MOUSE:
      return KeyInput::Function(KeyInput::Kind::MouseKey);
    default:
      return KeyInput::Function(KeyInput::Kind::OtherKey);
  }
}

TerminalSession::TerminalSession(SavedSignals& signals) : signals_(signals) {
  std::setlocale(LC_CTYPE, "");
  tty_ = std::fopen(kTtyPath, "r+e");
  if (tty_ == nullptr)
    FailSetUp(utils::SystemErrorText("open", kTtyPath, errno));
  const char* type = std::getenv("TERM");
  if (type == nullptr) FailSetUp("TERM is not set");
  if (*type == '\0') FailSetUp("TERM is empty");
  if (std::optional<std::string> problem =
          TerminalTypeProblem(type, fileno(tty_)))
    FailSetUp(*problem);
  termios modes{};
  if (tcgetattr(fileno(tty_), &modes) == 0) modes_ = modes;
  // Before the terminal is touched: a signal from here on is noted (or, a
  // crash, given back from the handler) and ends the run with the terminal
  // as it was; ncurses then keeps its own handlers off SIGINT and SIGTERM.
  // The rescue has no leaving bytes until ncurses can say them.
  if (modes_) ArmTerminalRescue(fileno(tty_), *modes_, "");
  CatchEndingSignals(signals_);
  errno = 0;
  screen_ = newterm(type, tty_, tty_);
  ArmRescue();
  if (screen_ == nullptr) FailSetUp(NewtermFailure(type, fileno(tty_), errno));
  raw();
  noecho();
  keypad(stdscr, TRUE);
  // vt100 has no back-tab key and linux names ESC [ Z an extended one;
  // define_key replaces either binding.
  define_key("\x1b[Z", KEY_BTAB);
  cursor_ = curs_set(0);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
}

void TerminalSession::ArmRescue() {
  if (modes_ && screen_ != nullptr)
    ArmTerminalRescue(fileno(tty_), *modes_, ScreenLeavingText(LINES));
}

void TerminalSession::EndBy(int signal) {
  if (!RescueTerminal()) Release();
  EndBySignal(signal);
}

TerminalSession::~TerminalSession() { Release(); }

void TerminalSession::FailSetUp(const std::string& reason) {
  Release();
  utils::Abort("cannot set up the terminal: " + reason);
}

void TerminalSession::Release() {
  if (screen_ != nullptr) {
    if (cursor_ != ERR) curs_set(cursor_);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  // ncurses' own handlers, which need its screen.
  signals_.PutBack(SIGWINCH);
  signals_.PutBack(SIGTSTP);
  DisarmTerminalRescue();  // not before: a crash in endwin still needs it
  if (tty_ != nullptr) {
    std::fclose(tty_);
    tty_ = nullptr;
  }
}

TerminalInput TerminalSession::Next(bool wait) {
  TerminalInput input;
  if (resizePending_) {
    resizePending_ = false;
    input.kind = TerminalInput::Kind::Resize;
    return input;
  }
  KeyDecoder decoder;
  for (;;) {
    if (int signal = CaughtSignal()) {
      input.kind = TerminalInput::Kind::Signal;
      input.signal = signal;
      return input;
    }
    // ncurses hands on ESC only after its own Escape delay, or together
    // with the bytes that follow it: what follows at once belongs to it.
    bool afterEscape = decoder.stage == KeyDecoder::Stage::Escape;
    wtimeout(stdscr, !InSequence(decoder) ? (wait ? kReadTimeoutMs : 0)
                     : afterEscape        ? 0
                                          : get_escdelay());
    wint_t code = 0;
    int status = wget_wch(stdscr, &code);
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      ArmRescue();
      if (!InSequence(decoder)) {
        input.kind = TerminalInput::Kind::Resize;
        return input;
      }
      resizePending_ = true;
      status = ERR;
    }
    if (status == ERR) {
      if (InSequence(decoder)) {
        input.key = EndOfKey(decoder);
        return input;
      }
      AbortIfUnreadable(fileno(tty_));
      if (!wait) {
        input.kind = TerminalInput::Kind::Idle;
        return input;
      }
      continue;
    }
    if (std::optional<FormKey> key =
            FeedKey(decoder, KeyInputOf(status, code))) {
      input.key = *key;
      return input;
    }
  }
}

}  // namespace cmd
