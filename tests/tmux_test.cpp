// The terminal of the end-to-end tests: its server and whatever runs in its
// pane end with it, also what ignores the hangup or is stopped, and its
// socket goes.

#include "tmux.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

TEST(TmuxSession, EndsWhatItsPaneLeavesRunning) {
  test_support::TempDir dir;
  // The pane's process, a child in the background and a stopped one, all
  // past the hangup that the end of the terminal sends.
  test_support::WriteFile(dir / "run.sh",
                          "trap '' HUP\n"
                          "sleep 3600 & echo $! >> pids.part\n"
                          "sh -c 'kill -STOP $$; exec sleep 3600' &\n"
                          "echo $! >> pids.part\n"
                          "echo $$ >> pids.part && mv pids.part pids\n"
                          "exec sleep 3600\n");
  std::vector<int> started;
  std::string socket;
  {
    tmux::Session session(dir.path(), "sh run.sh");
    ASSERT_TRUE(tmux::WaitForFile(dir / "pids"))
        << "the pane's script did not record its pids; it shows:\n"
        << session.Screen();
    std::ifstream pids(dir / "pids");
    for (int pid; pids >> pid;) started.push_back(pid);
    started.push_back(std::stoi(session.Format("#{pid}")));
    socket = session.Format("#{socket_path}");
  }
  ASSERT_EQ(started.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
  for (int pid : started) {
    EXPECT_FALSE(tmux::Running(pid)) << pid << " still runs";
    if (tmux::Running(pid)) kill(pid, SIGKILL);
  }
}

}  // namespace
