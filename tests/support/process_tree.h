#pragma once
// What a test started, found through /proc and ended: a process with all
// that descends from it and every member of the sessions they lead, also
// what was handed to init on the way (the tmux server's panes once the
// server is gone), and the tmux servers listening below a folder.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace process_tree {

/// Everything left to read from `fd`, read with read(2) (a stream would throw
/// when a process ends halfway), then closes it.
std::string ReadToEnd(int fd);

using namespace std::chrono_literals;

/// Calls `done` every 20 ms until it gives true (true) or `limit` has
/// passed (false).
bool PollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit);

/// Whether the process `pid` exists and has not ended (a zombie has).
bool Running(int pid);

/// The command line of `pid`, its arguments separated by blanks; empty
/// when it is gone.
std::string CommandLine(int pid);

/// The live processes of the session `sid`.
std::vector<int> SessionMembers(int sid);

/// The live processes that hold a Unix socket bound to a path below
/// `folder`, an absolute path other than "/", such as the tmux servers of
/// the sockets there; none for any other `folder`.
std::vector<int> SocketHolders(const std::string& folder);

/// Ends `roots`, all that descends from them and every member of a session
/// that one of them leads (the caller itself excepted): all are stopped
/// first, so none forks or hands a child to init unseen, then killed.
/// Waits up to `limit` for them to be gone; returns "PID COMMAND LINE" of
/// each one that still runs then, and empty when none does.
std::vector<std::string> EndTrees(const std::vector<int>& roots,
                                  std::chrono::milliseconds limit = 10s);

}  // namespace process_tree
