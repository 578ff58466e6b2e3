// LD_PRELOAD wrapper of the ncurses calls that take the terminal over for
// the form (newterm, raw, noecho, keypad, define_key, curs_set,
// set_escdelay) and of wget_wch, for the end-to-end tests. The first call
// of the one VUEGEN_STEP names is followed, with
//   VUEGEN_STEP_SIGNAL=N  by signal N, sent to the process itself as the
//                         call returns;
//   VUEGEN_STEP_FAULT=HOW by a crash (tests/preload/crash_ways.h) inside the
//                         first write(2) the call makes, or as it returns
//                         when it writes nothing;
// and with VUEGEN_RESCUE_FAULT=HOW the first write after that crash (the
// rescue's own) crashes as HOW says too.

#include <curses.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tests/preload/crash_ways.h"

namespace {

// Read once, at load: the rescue's write runs in a signal handler.
const char* step = std::getenv("VUEGEN_STEP");
const char* stepSignal = std::getenv("VUEGEN_STEP_SIGNAL");
const char* stepFault = std::getenv("VUEGEN_STEP_FAULT");
const char* rescueFault = std::getenv("VUEGEN_RESCUE_FAULT");

bool stepDone = false;
volatile bool inStep = false;
volatile bool faulted = false;
volatile bool rescueFaulted = false;

void Fault(const char* how) {
  faulted = true;
  crash_ways::Crash(how);
}

template <typename Function>
Function Real(const char* name) {
  Function real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) std::abort();
  return real;
}

// Runs `call`, the wrapped function; as the header says when it is the
// step's first call.
template <typename Call>
auto Step(const char* name, Call call) {
  if (stepDone || step == nullptr || std::strcmp(step, name) != 0)
    return call();
  stepDone = true;
  inStep = true;
  auto result = call();
  inStep = false;
  if (stepFault != nullptr && !faulted) Fault(stepFault);
  if (stepSignal != nullptr) kill(getpid(), std::atoi(stepSignal));
  return result;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  if (faulted && rescueFault != nullptr && !rescueFaulted) {
    rescueFaulted = true;
    crash_ways::Crash(rescueFault);
  }
  if (inStep && stepFault != nullptr && !faulted) Fault(stepFault);
  return syscall(SYS_write, fd, bytes, size);
}

extern "C" SCREEN* newterm(const char* type, FILE* out, FILE* in) {
  static auto real = Real<SCREEN* (*)(const char*, FILE*, FILE*)>("newterm");
  return Step("newterm", [&] { return real(type, out, in); });
}

extern "C" int raw() {
  static auto real = Real<int (*)()>("raw");
  return Step("raw", [&] { return real(); });
}

extern "C" int noecho() {
  static auto real = Real<int (*)()>("noecho");
  return Step("noecho", [&] { return real(); });
}

extern "C" int keypad(WINDOW* window, bool on) {
  static auto real = Real<int (*)(WINDOW*, bool)>("keypad");
  return Step("keypad", [&] { return real(window, on); });
}

extern "C" int define_key(const char* definition, int code) {
  static auto real = Real<int (*)(const char*, int)>("define_key");
  return Step("define_key", [&] { return real(definition, code); });
}

extern "C" int curs_set(int visibility) {
  static auto real = Real<int (*)(int)>("curs_set");
  return Step("curs_set", [&] { return real(visibility); });
}

extern "C" int set_escdelay(int delay) {
  static auto real = Real<int (*)(int)>("set_escdelay");
  return Step("set_escdelay", [&] { return real(delay); });
}

extern "C" int wget_wch(WINDOW* window, wint_t* code) {
  static auto real = Real<int (*)(WINDOW*, wint_t*)>("wget_wch");
  return Step("wget_wch", [&] { return real(window, code); });
}
