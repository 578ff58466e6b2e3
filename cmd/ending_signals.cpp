/*
 * Saves signal dispositions, catches the ending signals with a handler that only stores their
 * number, and can finally end the process by such a signal. SavedSignals has to be constructed
 * before handlers change, since CatchEndingSignals asks it what was ignored. The program learns of
 * a signal by polling CaughtSignal.
 */
#include "cmd/ending_signals.h"

#include <iterator>
#include <string>

#include "utils/failure.h"

namespace cmd {
namespace {

constexpr int kSavedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void NoteSignal(int signal) { caughtSignal = signal; }

int SavedIndex(int signal) {
  for (int i = 0; i < static_cast<int>(std::size(kSavedSignals)); ++i)
    if (kSavedSignals[i] == signal) return i;
  return -1;
}

}  // namespace

SavedSignals::SavedSignals() {
  static_assert(std::size(kSavedSignals) == sizeof saved_ / sizeof saved_[0]);
  for (int i = 0; i < static_cast<int>(std::size(kSavedSignals)); ++i)
    sigaction(kSavedSignals[i], nullptr, &saved_[i]);
}

SavedSignals::~SavedSignals() {
  for (int i = 0; i < static_cast<int>(std::size(kSavedSignals)); ++i)
    sigaction(kSavedSignals[i], &saved_[i], nullptr);
}

bool SavedSignals::WasIgnored(int signal) const {
  int index = SavedIndex(signal);
  // A signal outside the saved set has index -1 and counts as not ignored.
  return index >= 0 && saved_[index].sa_handler == SIG_IGN;
}

void CatchEndingSignals(const SavedSignals& before) {
  // Cleared before the handlers go in, so a signal arriving during installation is kept.
  caughtSignal = 0;
  struct sigaction noting {};
  noting.sa_handler = NoteSignal;
  sigemptyset(&noting.sa_mask);
  noting.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
  for (int signal : kEndingSignals)
    if (!before.WasIgnored(signal)) sigaction(signal, &noting, nullptr);
}

int CaughtSignal() { return caughtSignal; }

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // A blocked signal would stay pending, and raise would return.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  utils::Abort("signal " + std::to_string(signal) + " did not end the process");
}

}  // namespace cmd
