#include "cmd/held_signals.h"

#include "cmd/ending_signals.h"

namespace cmd {

HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : EndingSignals()) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

// Pending signals are delivered before sigprocmask returns; the first whose
// default action ends the process ends it.
HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace cmd
