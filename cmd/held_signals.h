#pragma once
// Holds every ending signal (EndingSignals: SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, ...) for as long as it lives, so that
// a model's folder is never left half made: those sent meanwhile take
// effect, with the dispositions they have then (ending the run, as a rule),
// as soon as the holder goes away. One that is ignored stays ignored. A
// fault the kernel raises for the instruction that caused it (SIGSEGV from a
// bad address, say) is not held: Linux unblocks it and ends the process by
// it at once.

#include <csignal>

namespace cmd {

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
