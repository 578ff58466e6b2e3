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
// noted like any other. While a model is written, the same signals are
// held instead (HeldSignals).

#include <csignal>
#include <vector>

namespace cmd {

/// The dispositions of the ending signals and of those ncurses takes over
/// (SIGWINCH, SIGTSTP), and the alternate signal stack, saved when made and
/// put back when destroyed.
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
  stack_t stack_{};
};

/// The signals whose default action ends the process, SIGKILL and SIGSTOP
/// aside: POSIX's SIGHUP, SIGINT, SIGQUIT, ..., SIGSYS and those the system
/// adds (utils::SystemEndingSignals: on Linux the real-time signals too).
const std::vector<int>& EndingSignals();

/// Replaces the handlers of the ending signals (ncurses' own included) with
/// one that notes the signal, run on a stack of its own (so a stack
/// overflow is a crash like any other). A signal that was ignored before
/// stays ignored, as under nohup.
void CatchEndingSignals(const SavedSignals& before);

/// The last ending signal noted, or 0.
int CaughtSignal();

/// Ends the process by `signal` with its default action.
[[noreturn]] void EndBySignal(int signal);

/// Holds every ending signal for as long as it lives, so that a model's
/// folder is never left half made: those sent meanwhile take effect, with
/// the dispositions they have then (ending the run, as a rule), as soon as
/// the holder goes away. One that is ignored stays ignored. A fault the
/// kernel raises for the instruction that caused it (SIGSEGV from a bad
/// address, say) is not held: Linux unblocks it and ends the process by it
/// at once.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;  // the mask to go back to
};

}  // namespace cmd
