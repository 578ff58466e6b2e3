// Runs a command as a child of this small process and writes the child's
// peak resident size (wait4's ru_maxrss, in KiB) to a file. A child forked
// from a large process, such as the Python harness, would report that
// process's size: the peak survives exec.
//
// Usage: rusage_exec REPORT_FILE COMMAND [ARGUMENT...]. Exits with the
// command's exit status, or 128 plus the signal that ended it. Ignores
// SIGINT and SIGQUIT while the command runs, as system(3) does.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: rusage_exec REPORT_FILE COMMAND [ARG...]\n");
    return 2;
  }
  pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0)
    if (errno != EINTR) return 127;
  if (std::FILE* report = std::fopen(argv[1], "w")) {
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
