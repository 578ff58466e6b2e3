#pragma once
// The terminal taken over for the selection form.
//
// Opening: LC_CTYPE from the environment, /dev/tty (so redirected standard
// streams do not matter), ncursesw through newterm in raw mode (Ctrl-C is a
// key), no echo, keypad on with ESC [ Z as the back-tab key whatever the
// terminfo entry says, cursor hidden, a lone Escape read after 25 ms
// unless ESCDELAY says otherwise; mouse and bracketed paste stay off. Any
// failure there Aborts ("panic: cannot set up the terminal: ...").
//
// Closing (the destructor, on every path): the cursor, the screen and the
// terminal modes as they were, /dev/tty closed, SIGWINCH's and SIGTSTP's
// dispositions back. The ending signals are caught from before ncurses
// touches the terminal, and stay caught until `signals` goes away (the
// run's models are written meanwhile); one that ends the form is given
// back by EndBy. A crash while the
// terminal is taken over gives it back from the signal handler
// (cmd/terminal_rescue.h, cmd/ending_signals.h).

#include <curses.h>
#include <termios.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cmd/form_model.h"
#include "cmd/terminal/ending_signals.h"
#include "cmd/terminal/terminal_keys.h"

namespace cmd {

struct TerminalInput {
  enum class Kind { Key, Resize, Signal, Idle };  // Idle: nothing to read
  Kind kind = Kind::Key;
  FormKey key = FormKey::Other;  // Key: a whole key, escape sequences too
  int signal = 0;                // Signal: the ending signal caught
};

/// What wget_wch read, as the key decoder takes it: `status` is OK for a
/// character and KEY_CODE_YES for a function key (a function key's code is
/// no character: 32 is not Space).
KeyInput KeyInputOf(int status, wint_t code);

class TerminalSession {
 public:
  /// `signals`, which keeps the dispositions the session replaces, must
  /// outlive the session.
  explicit TerminalSession(SavedSignals& signals);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  /// The full-screen window to draw on.
  WINDOW* Window() const { return stdscr; }

  /// Waits for the next key, resize or ending signal; a caught signal is
  /// seen within a tenth of a second. An escape sequence is read whole, its
  /// bytes waited for at most the Escape delay each. Aborts when reading the
  /// terminal fails (the destructor restores it before the report is
  /// printed). With `wait` false, Idle comes at once when nothing is waiting
  /// to be read.
  TerminalInput Next(bool wait = true);

  /// Gives the terminal back as a crash does (cmd/terminal_rescue.h: the
  /// modes, then the leaving bytes without waiting long for a terminal that
  /// takes no output) and ends the run by `signal`.
  [[noreturn]] void EndBy(int signal);

 private:
  [[noreturn]] void FailSetUp(const std::string& reason);
  void Release();
  void ArmRescue();  // again after each resize: it ends on the last row

  SavedSignals& signals_;
  std::FILE* tty_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::optional<termios> modes_;  // the terminal's, before newterm
  int cursor_ = ERR;              // visibility before it was hidden
  bool resizePending_ = false;    // a resize that ended an escape sequence
};

}  // namespace cmd
