#pragma once
// Every catchable signal whose default action ends the process, while the
// form is shown: the handler only notes the signal, so the form's loop can
// give the terminal back first; then the process ends by that same signal
// (a shell sees 128 + its number). A crash is not noted: a fault the kernel
// raises (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS with si_code > 0)
// or a SIGABRT the process raised itself (abort()) makes the handler give
// the terminal back itself (RescueTerminal, async-signal-safe: the loop
// will not run again) and end the process by that signal's default action,
// status and core included. The same signals sent by another process are
// noted like any other. The handlers stay on after the form, while the
// models are written: a signal noted then ends the run between two models
// (EndIfSignalled), so no folder is left half made, at no system call a
// model.

#include <csignal>
#include <vector>

namespace cmd {

/// The dispositions of the ending signals and of those ncurses takes over
/// (SIGWINCH, SIGTSTP), and the alternate signal stack: saved by
/// CatchEndingSignals, by the same calls that replace them, and put back
/// when destroyed. Made and destroyed without a catch, it changes nothing.
class SavedSignals {
 public:
  SavedSignals() = default;
  ~SavedSignals();
  SavedSignals(const SavedSignals&) = delete;
  SavedSignals& operator=(const SavedSignals&) = delete;
  /// Puts back the saved disposition of `signal` now.
  void PutBack(int signal) const;

 private:
  friend void CatchEndingSignals(SavedSignals& before);

  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
  stack_t stack_{};
};

/// The signals whose default action ends the process, SIGKILL and SIGSTOP
/// aside: POSIX's SIGHUP, SIGINT, SIGQUIT, ..., SIGSYS and those the system
/// adds (utils::SystemEndingSignals: on Linux the real-time signals too).
const std::vector<int>& EndingSignals();

/// Replaces the handlers of the ending signals (ncurses' own included) with
/// one that notes the signal, run on a stack of its own (so a stack
/// overflow is a crash like any other), saving what they were in `before`,
/// which must not have saved anything yet. A signal that was ignored before
/// stays ignored, as under nohup.
void CatchEndingSignals(SavedSignals& before);

/// The last ending signal noted, or 0.
int CaughtSignal();

/// Ends the process by `signal` with its default action.
[[noreturn]] void EndBySignal(int signal);

/// Ends the process by the last ending signal noted (CaughtSignal), if
/// any. While CatchEndingSignals' handlers are on, a signal sent between
/// two calls waits for the second, so a model written between them is
/// never left half made; one that is ignored stays ignored. A crash is not
/// noted: it ends the process at once.
void EndIfSignalled();

}  // namespace cmd
