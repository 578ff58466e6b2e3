/*
 * Runs a curses screen on the controlling terminal, from set-up through reading input to giving
 * the terminal back. The constructor saves the terminal modes before curses changes them, and arms
 * the rescue once the screen exists. Next then turns wget_wch results into one event per call,
 * gathering escape sequences through a KeyDecoder. Both the destructor and a failed set-up end in
 * Release.
 */
#include "cmd/terminal_session.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>

#include "cmd/terminal_keys.h"
#include "cmd/terminal_rescue.h"
#include "cmd/terminal_type.h"
#include "utils/failure.h"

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
  // POLLIN alone means a key arrived after wget_wch gave up; it is left for the next read.
  if (!(watch.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
  char byte = 0;
  ssize_t got = read(fd, &byte, 1);
  std::string reason = got < 0
                           ? utils::SystemErrorText("read", kTtyPath, errno)
                           : std::string("read ") + kTtyPath + ": end of file";
  utils::Abort("cannot read the terminal: " + reason);
}

}  // namespace

// Any status but OK is taken for a function key, so the caller must deal with ERR first, as Next
// does. Mouse keeps a kind of its own because the codes of its report still follow.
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

TerminalSession::TerminalSession() {
  // ncurses takes its character encoding from the locale, so this must come before newterm.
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
  // Read before newterm and raw() change the modes. If this fails, modes_ stays empty and
  // ArmRescue does nothing.
  termios modes{};
  if (tcgetattr(fileno(tty_), &modes) == 0) modes_ = modes;
  // Cleared so that a shortage reported below comes from newterm and not from an earlier call.
  errno = 0;
  screen_ = newterm(type, tty_, tty_);
  if (screen_ == nullptr) {
    std::string reason =
        "newterm failed for terminal type \"" + std::string(type) + "\"";
    if (std::optional<std::string> shortage = ResourceShortage(errno))
      reason += ": " + *shortage;
    FailSetUp(reason);
  }
  raw();
  noecho();
  keypad(stdscr, TRUE);
  // vt100 has no back-tab key and linux names ESC [ Z an extended one;
  // define_key replaces either binding.
  define_key("\x1b[Z", KEY_BTAB);
  // curs_set returns the previous visibility, or ERR when the terminal cannot change it; Release
  // restores it only in the first case.
  cursor_ = curs_set(0);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
  ArmRescue();
  CatchEndingSignals(signals_);
}

// The text that leaves the screen depends on LINES, so this runs after newterm and again after
// each resize.
void TerminalSession::ArmRescue() {
  if (modes_)
    ArmTerminalRescue(fileno(tty_), *modes_, ScreenLeavingText(LINES));
}

TerminalSession::~TerminalSession() { Release(); }

void TerminalSession::FailSetUp(const std::string& reason) {
  Release();
  utils::Abort("cannot set up the terminal: " + reason);
}

// The order matters: the cursor and endwin need the live screen, and the screen writes through
// tty_, which is closed last. Cleared pointers make a second call do nothing, and a set-up that
// failed halfway frees just what it had.
void TerminalSession::Release() {
  if (screen_ != nullptr) {
    if (cursor_ != ERR) curs_set(cursor_);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    DisarmTerminalRescue();  // a crash in endwin still needs it
  }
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
    // Three waits: 100 ms or none before a key starts, none right after ESC, and the escape delay
    // deeper in a sequence, whose bytes may arrive apart.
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
      // The open sequence is finished first: ERR sends it to EndOfKey below, and the following
      // call reports the resize. So ESC and then a resize gives Escape now and Resize next.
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
