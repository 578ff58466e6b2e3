#pragma once
// Every catchable signal whose default action ends the process, while the
// form is shown: the handler only notes the signal, so the form's loop can
// give the terminal back first; then the process ends by that same signal
// (a shell sees 128 + its number). A fault the kernel raises (SIGSEGV from a
// bad address, say) is not noted: the handler puts the saved disposition
// back and the fault recurs under it, as it would without the form.

#include <csignal>
#include <vector>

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
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};

/// The signals whose default action ends the process, SIGKILL and SIGSTOP
/// aside: POSIX's SIGHUP, SIGINT, SIGQUIT, ..., SIGSYS and those the system
/// adds (utils::SystemEndingSignals: on Linux the real-time signals too).
const std::vector<int>& EndingSignals();

/// Replaces the handlers of the ending signals (ncurses' own included) with
/// one that notes the signal. A signal that was ignored before stays
/// ignored, as under nohup.
void CatchEndingSignals(const SavedSignals& before);

/// The last ending signal noted, or 0.
int CaughtSignal();

/// Ends the process by `signal` with its default action.
[[noreturn]] void EndBySignal(int signal);

}  // namespace cmd
