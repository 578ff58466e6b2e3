// LD_PRELOAD wrapper of ncurses' wget_wch for the end-to-end tests: once the
// form has read a Space, the program crashes as VUEGEN_CRASH says, in one of
// the ways of tests/preload/crash_ways.h.

#include <curses.h>
#include <dlfcn.h>

#include <cstdlib>

#include "tests/preload/crash_ways.h"

namespace {

using GetWchFunction = int (*)(WINDOW*, wint_t*);

}  // namespace

extern "C" int wget_wch(WINDOW* window, wint_t* code) {
  static GetWchFunction real =
      reinterpret_cast<GetWchFunction>(dlsym(RTLD_NEXT, "wget_wch"));
  if (real == nullptr) std::abort();
  int status = real(window, code);
  const char* how = std::getenv("VUEGEN_CRASH");
  if (how != nullptr && status == OK && *code == L' ') crash_ways::Crash(how);
  return status;
}
