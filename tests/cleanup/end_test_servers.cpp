// Run after the tests that start tmux servers, whatever became of them:
// ends every server whose socket is below the tests' folder of sockets,
// with all that its panes run, and removes the sockets. A test killed at
// its timeout, or one that crashed, never ran its teardown; what it left
// running ends here. Names each process it ended and exits 1 when there
// was any, so that a teardown that leaves one is seen; 0 when none.
//
// Usage: vuegen_end_test_servers FOLDER ($VUEGEN_TEST_SOCKETS, when set
// and not empty, stands for FOLDER, as it does for the tests)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_tree.h"

int main(int argc, char** argv) {
  const char* fromEnvironment = std::getenv("VUEGEN_TEST_SOCKETS");
  std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment
                       : argc > 1                          ? argv[1]
                                                           : "";
  if (folder.empty()) {
    std::fprintf(stderr, "usage: vuegen_end_test_servers FOLDER\n");
    return 2;
  }
  std::vector<int> servers = process_tree::SocketHolders(folder);
  for (int pid : servers)
    std::printf("ending the tmux server %d (%s) and its panes\n", pid,
                process_tree::CommandLine(pid).c_str());
  std::vector<std::string> left = process_tree::EndTrees(servers);
  for (const std::string& line : left)
    std::fprintf(stderr, "still running 10 s after SIGKILL: %s\n",
                 line.c_str());
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error)
    std::fprintf(stderr, "cannot remove %s: %s\n", folder.c_str(),
                 error.message().c_str());
  return servers.empty() && left.empty() && !error ? 0 : 1;
}
