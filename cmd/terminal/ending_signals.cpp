#include "cmd/terminal/ending_signals.h"

#include <unistd.h>

#include <string>

#include "cmd/terminal/terminal_rescue.h"
#include "utils/failure.h"
#include "utils/platform.h"

namespace cmd {
namespace {

// Raised by the kernel for the instruction that caused them.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS,  SIGILL,
                                 SIGFPE,  SIGTRAP, SIGSYS};

volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t crashSignal = 0;  // the crash being handled

// The handler's own stack: a stack that overflowed has no room left for it.
alignas(16) char handlerStack[64 * 1024];

bool IsFault(int signal) {
  for (int fault : kFaultSignals)
    if (fault == signal) return true;
  return false;
}

// A fault in the program's own code (si_code > 0: the kernel raised it, not
// kill() or raise()), or the C library's abort(), which a broken heap
// calls: raise() gives the process's own pid and a code of zero or less.
bool IsCrash(int signal, const siginfo_t& info) {
  if (IsFault(signal)) return info.si_code > 0;
  return signal == SIGABRT && info.si_code <= 0 && info.si_pid == getpid();
}

void SetDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
}

extern "C" void NoteSignal(int signal, siginfo_t* info, void*) {
  if (info != nullptr && IsCrash(signal, *info)) {
    if (crashSignal != 0) {
      // A fault inside the rescue (its write, say): the run ends by the
      // first crash's signal, now, unblocked under its default action.
      sigset_t first;
      sigemptyset(&first);
      sigaddset(&first, crashSignal);
      sigprocmask(SIG_UNBLOCK, &first, nullptr);
      raise(crashSignal);
      _exit(128 + crashSignal);
    }
    crashSignal = signal;
    // The loop will not run again: the terminal is given back here, then
    // the signal, raised again under its default action, is delivered as
    // soon as the handler returns (it is blocked until then). The status
    // and the core are the signal's; the core shows where it struck.
    SetDefaultAction(signal);
    RescueTerminal();
    raise(signal);
    return;
  }
  caughtSignal = signal;
}

std::vector<int> ListEndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP,
                              SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                              SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGXCPU,
                              SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
  for (int signal : utils::SystemEndingSignals()) signals.push_back(signal);
  return signals;
}

}  // namespace

const std::vector<int>& EndingSignals() {
  static const std::vector<int> signals = ListEndingSignals();
  return signals;
}

SavedSignals::~SavedSignals() {
  if (saved_.empty()) return;  // nothing was caught
  for (const Saved& saved : saved_)
    sigaction(saved.signal, &saved.action, nullptr);
  sigaltstack(&stack_, nullptr);
}

void SavedSignals::PutBack(int signal) const {
  for (const Saved& saved : saved_)
    if (saved.signal == signal) sigaction(signal, &saved.action, nullptr);
}

void CatchEndingSignals(SavedSignals& before) {
  caughtSignal = 0;
  // Each handler is put in by the call that saves the one before, one call
  // a signal at start-up instead of two. Meanwhile every signal is held: one
  // sent to a signal that turns out to have been ignored, and is ignored
  // again at once, is dropped as it would have been.
  sigset_t all, held;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &held);
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, &before.stack_);
  struct sigaction noting {};
  noting.sa_sigaction = NoteSignal;
  sigemptyset(&noting.sa_mask);
  // No SA_RESTART: a waiting read returns.
  noting.sa_flags = SA_SIGINFO | SA_ONSTACK;
  const std::vector<int>& ending = EndingSignals();
  before.saved_.reserve(ending.size() + 2);
  for (int signal : ending) {
    SavedSignals::Saved saved{signal, {}};
    sigaction(signal, &noting, &saved.action);
    bool ignored = !(saved.action.sa_flags & SA_SIGINFO) &&
                   saved.action.sa_handler == SIG_IGN;
    if (ignored) sigaction(signal, &saved.action, nullptr);
    before.saved_.push_back(saved);
  }
  // ncurses puts in its own handlers of these two.
  for (int signal : {SIGWINCH, SIGTSTP}) {
    SavedSignals::Saved saved{signal, {}};
    sigaction(signal, nullptr, &saved.action);
    before.saved_.push_back(saved);
  }
  sigprocmask(SIG_SETMASK, &held, nullptr);
}

int CaughtSignal() { return caughtSignal; }

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  utils::Abort("signal " + std::to_string(signal) + " did not end the process");
}

void EndIfSignalled() {
  if (int signal = CaughtSignal()) EndBySignal(signal);
}

}  // namespace cmd
