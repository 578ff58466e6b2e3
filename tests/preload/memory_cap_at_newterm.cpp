// LD_PRELOAD wrapper of ncurses' newterm for the end-to-end tests: the
// address space is capped at what is mapped plus VUEGEN_MEMORY_HEADROOM_KIB,
// just after newterm has taken the terminal over (so the program runs out
// of memory with the form's modes set), or with VUEGEN_MEMORY_CAP=before
// just before it (so ncurses itself runs out).

#include <curses.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

using NewtermFunction = SCREEN* (*)(const char*, FILE*, FILE*);

// The first field of /proc/self/statm: the pages mapped.
unsigned long MappedBytes() {
  int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  char text[128] = {};
  ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) std::abort();
  return std::strtoul(text, nullptr, 10) *
         static_cast<unsigned long>(sysconf(_SC_PAGESIZE));
}

void CapMemory(const char* headroomKib) {
  rlim_t cap = MappedBytes() + std::strtoul(headroomKib, nullptr, 10) * 1024;
  rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
}

}  // namespace

extern "C" SCREEN* newterm(const char* type, FILE* out, FILE* in) {
  static NewtermFunction real =
      reinterpret_cast<NewtermFunction>(dlsym(RTLD_NEXT, "newterm"));
  if (real == nullptr) std::abort();
  const char* headroom = std::getenv("VUEGEN_MEMORY_HEADROOM_KIB");
  const char* when = std::getenv("VUEGEN_MEMORY_CAP");
  bool before = when != nullptr && std::strcmp(when, "before") == 0;
  if (headroom != nullptr && before) CapMemory(headroom);
  SCREEN* screen = real(type, out, in);
  if (headroom != nullptr && !before && screen != nullptr) CapMemory(headroom);
  return screen;
}
