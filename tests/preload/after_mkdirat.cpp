// LD_PRELOAD wrapper of mkdirat for the end-to-end tests: the first folder
// the program makes is followed at once, before mkdirat returns, by what
// VUEGEN_AFTER_MKDIRAT says, so a test meets the moment between making the
// folder and opening it every time instead of racing for it.
//
//   stop         the process stops itself (SIGSTOP); the test signals it
//                and lets it go on with SIGCONT
//   link:TARGET  the folder is renamed to NAME.made and a symbolic link to
//                TARGET takes its name
//
// Anything else, or a failed mkdirat, is passed through untouched. A step
// that cannot be done aborts the process, so a test never passes without it.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using MkdiratFunction = int (*)(int, const char*, mode_t);

bool acted = false;

void Act(const char* what, int dirfd, const char* path) {
  if (std::strcmp(what, "stop") == 0) {
    std::raise(SIGSTOP);
    return;
  }
  if (std::strncmp(what, "link:", 5) == 0) {
    std::string made = std::string(path) + ".made";
    if (renameat(dirfd, path, dirfd, made.c_str()) != 0 ||
        symlinkat(what + 5, dirfd, path) != 0)
      std::abort();
  }
}

}  // namespace

extern "C" int mkdirat(int dirfd, const char* path, mode_t mode) {
  static MkdiratFunction real =
      reinterpret_cast<MkdiratFunction>(dlsym(RTLD_NEXT, "mkdirat"));
  if (real == nullptr) std::abort();
  int result = real(dirfd, path, mode);
  const char* what = std::getenv("VUEGEN_AFTER_MKDIRAT");
  if (result == 0 && what != nullptr && !acted) {
    acted = true;
    int saved = errno;
    Act(what, dirfd, path);
    errno = saved;
  }
  return result;
}
