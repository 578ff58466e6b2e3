/*
 * Looks processes up in /proc and ends whole trees of them. LiveProcesses takes one look at the
 * machine, with StatOf reading a pid's state, parent and session; SessionMembers and SocketHolders
 * filter such a look, while EndTrees takes a new one each round and lets Grow widen its set of
 * pids. Nothing is kept between calls, and a look can be out of date as soon as it is taken, so a
 * process whose stat can no longer be read counts as gone, not as an error.
 */
#include "process_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace process_tree {
namespace {

namespace fs = std::filesystem;

// Empty when the process the file is of is gone.
std::string ReadAll(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd < 0 ? std::string() : ReadToEnd(fd);
}

// The fields after the command's name in /proc/PID/stat.
struct ProcStat {
  char state = 0;
  int parent = 0, group = 0, session = 0;
};

std::optional<ProcStat> StatOf(int pid) {
  std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  // The name may itself hold blanks and parentheses, so the last ')' ends it: "42 (a) b) S 1 42
  // 42" gives state S, parent 1, group 42 and session 42.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  ProcStat status;
  if (!(fields >> status.state >> status.parent >> status.group >>
        status.session))
    return std::nullopt;
  return status;
}

// A stopped process ('T') counts as live, which EndTrees needs to go on seeing the ones it has
// stopped.
bool Alive(const ProcStat& status) {
  return status.state != 'Z' && status.state != 'X';
}

std::vector<int> Pids() {
  std::vector<int> pids;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (!name.empty() &&
        name.find_first_not_of("0123456789") == std::string::npos)
      pids.push_back(std::stoi(name));
  }
  return pids;
}

// Every live process but the caller and init.
std::map<int, ProcStat> LiveProcesses() {
  std::map<int, ProcStat> live;
  for (int pid : Pids()) {
    if (pid <= 1 || pid == getpid()) continue;
    if (std::optional<ProcStat> status = StatOf(pid); status && Alive(*status))
      live[pid] = *status;
  }
  return live;
}

// Adds to `found` what descends from it or belongs to a session one of it
// leads, among the processes of `live`; true when it added any.
bool Grow(std::set<int>& found, const std::map<int, ProcStat>& live) {
  bool grew = false;
  // The map runs in order of pid, and a child may have a lower pid than its parent, so one pass is
  // not enough. With 50 found, 40 a child of 50 and 30 a child of 40, the first pass adds 40, the
  // second 30, and the third adds nothing and ends the loop.
  for (bool more = true; more;) {
    more = false;
    for (const auto& [pid, status] : live) {
      if (found.contains(pid)) continue;
      if (found.contains(status.parent) || found.contains(status.session)) {
        found.insert(pid);
        more = grew = true;
      }
    }
  }
  return grew;
}

}  // namespace

std::string ReadToEnd(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end; an error ends the reading too and keeps what came before it.
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return data;
}

bool Running(int pid) {
  std::optional<ProcStat> status = StatOf(pid);
  return status && Alive(*status);
}

std::string CommandLine(int pid) {
  std::string line = ReadAll("/proc/" + std::to_string(pid) + "/cmdline");
  // Each argument ends in a NUL. The last one goes first, so that "sh\0-c\0" becomes "sh -c"
  // without a blank at its end.
  if (!line.empty() && line.back() == '\0') line.pop_back();
  for (char& c : line)
    if (c == '\0') c = ' ';
  return line;
}

std::vector<int> SessionMembers(int sid) {
  std::vector<int> members;
  for (const auto& [pid, status] : LiveProcesses())
    if (status.session == sid) members.push_back(pid);
  return members;
}

std::vector<int> SocketHolders(const std::string& folder) {
  // Below "" or "/" would be every socket of the machine.
  if (!folder.starts_with('/') ||
      folder.find_first_not_of('/') == std::string::npos)
    return {};
  // /proc/net/unix: "Num RefCount Protocol Flags Type St Inode Path".
  std::set<std::string> inodes;
  std::istringstream table(ReadAll("/proc/net/unix"));
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string field, inode, path;
    for (int i = 0; i < 6; ++i) fields >> field;
    // A socket without a name has no path, so the read fails and the row is passed over. The added
    // "/" keeps "/tmp/ab/s" from matching the folder "/tmp/a".
    if (fields >> inode >> path && path.starts_with(folder + "/"))
      inodes.insert("socket:[" + inode + "]");
  }
  std::vector<int> holders;
  if (inodes.empty()) return holders;
  for (const auto& [pid, status] : LiveProcesses()) {
    std::error_code error;
    fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : fs::directory_iterator(fds, error)) {
      fs::path target = fs::read_symlink(fd.path(), error);
      if (!error && inodes.contains(target.string())) {
        holders.push_back(pid);
        break;
      }
    }
  }
  return holders;
}

std::vector<std::string> EndTrees(const std::vector<int>& roots,
                                  std::chrono::milliseconds limit) {
  std::set<int> found;
  // To kill, 0 and negative numbers mean whole groups of processes, so they must not get into the
  // set.
  for (int pid : roots)
    if (pid > 1 && pid != getpid() && Running(pid)) found.insert(pid);
  // Stopped, a process neither forks nor ends, so its children stay its
  // own: once a look finds nothing new, the whole tree is held.
  for (int round = 0; round < 100; ++round) {
    for (int pid : found) kill(pid, SIGSTOP);
    // The first round never ends the loop: a root may have forked just before its stop took hold,
    // so a second look is needed even when the first found nothing.
    if (!Grow(found, LiveProcesses()) && round > 0) break;
  }
  for (int pid : found) kill(pid, SIGKILL);
  std::vector<std::string> left;
  if (PollUntil(
          [&] {
            for (int pid : found)
              if (Running(pid)) return false;
            return true;
          },
          limit))
    return left;
  for (int pid : found)
    if (Running(pid))
      left.push_back(std::to_string(pid) + " " + CommandLine(pid));
  return left;
}

bool PollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Asked before the clock is, so `done` runs at least once, even with a limit of zero.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace process_tree
