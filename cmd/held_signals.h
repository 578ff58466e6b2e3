#pragma once
// Holds SIGINT, SIGTERM and SIGHUP for as long as it lives, so that a
// model's folder is never left half made: one that arrives meanwhile takes
// effect, with the disposition it has then (ending the run, as a rule), as
// soon as the holder goes away. One that is ignored stays ignored.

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
