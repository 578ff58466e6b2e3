#pragma once
// SIGINT, SIGTERM and SIGHUP while the form is shown: their handlers only
// note the signal, so the form's loop can give the terminal back first; then
// the process ends by that same signal (a shell sees 128 + its number).

#include <csignal>

namespace cmd {

/// The dispositions of the ending signals and of those ncurses takes over
/// (SIGWINCH, SIGTSTP), saved when made and put back when destroyed.
class SavedSignals {
 public:
  SavedSignals();
  ~SavedSignals();
  SavedSignals(const SavedSignals&) = delete;
  SavedSignals& operator=(const SavedSignals&) = delete;
  bool WasIgnored(int signal) const;

 private:
  struct sigaction saved_[5];  // in the order SIGINT, SIGTERM, SIGHUP,
                               // SIGWINCH, SIGTSTP
};

/// Replaces the handlers of the ending signals (ncurses' own included) with
/// one that notes the signal. A signal that was ignored before stays
/// ignored, as under nohup.
void CatchEndingSignals(const SavedSignals& before);

/// The last ending signal noted, or 0.
int CaughtSignal();

/// Ends the process by `signal` with its default action.
[[noreturn]] void EndBySignal(int signal);

}  // namespace cmd
