/*
 * Runs a shell command in a detached tmux pane, on a server with its own socket, so that tests can
 * type into it and read back its screen. Session methods build an argument list, and Run starts
 * one tmux client with it, collects its output and records a test failure if it fails. Waiting is
 * done by polling: the screen, a file or /proc is looked at again until a condition holds or time
 * runs out. The constructor must learn the pane's process id, because the destructor first kills
 * the server and then uses that id to find what is left in /proc.
 */
#include "tests/tmux.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace tmux {
namespace {

constexpr auto kPollInterval = 20ms;

std::string TmuxPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH element means the current directory: "/bin::/usr/bin" tries /bin/tmux, ./tmux,
    // /usr/bin/tmux.
    std::string candidate = (dir.empty() ? "." : dir) + "/tmux";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "/usr/bin/tmux";
}

// The status stays -1 unless the command exits by itself, so a failed pipe, a failed spawn and
// death by signal all count as nonzero in Run.
struct CommandResult {
  int status = -1;
  std::string out, err;
};

// Takes over the descriptor and closes it. Reading ends when no process holds the write end any
// more; a read error ends it too and returns what has arrived so far.
std::string ReadToEnd(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return data;
}

extern "C" char** environ;

// The tmux client starts the server, which keeps every descriptor it
// inherits; close-on-exec pipes keep the server from holding them open.
CommandResult RunCommand(const std::vector<std::string>& argv) {
  CommandResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  // The copies made by dup2 lack close-on-exec, so descriptors 1 and 2 survive into the client
  // while the pipe's own descriptors close.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  // The array must end in a null pointer. The other pointers borrow from argv, which outlives the
  // spawn.
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned =
      posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends have to be closed before reading, or end of file would never come.
  // After a failed spawn both reads then return empty at once.
  close(out[1]);
  close(err[1]);
  result.out = ReadToEnd(out[0]);
  result.err = ReadToEnd(err[0]);
  if (spawned != 0) return result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero,
// and once more after the last sleep.
bool PollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// A file of /proc, read with read(2): a stream would throw when the
// process ends halfway (ESRCH). Empty when it is gone.
std::string ProcFile(int pid, const char* name) {
  std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd < 0 ? std::string() : ReadToEnd(fd);
}

// The fields after the command's name in /proc/PID/stat: state, parent,
// group, session.
struct ProcStat {
  char state = 0;
  int parent = 0, group = 0, session = 0;
};

std::optional<ProcStat> StatOf(int pid) {
  std::string stat = ProcFile(pid, "stat");
  // The name stands in parentheses and may itself hold spaces or a ')', so the last one counts:
  // "42 (a) b) S 1 42 42" leaves " S 1 42 42", giving state S, parent 1, group 42, session 42.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  ProcStat status;
  if (!(fields >> status.state >> status.parent >> status.group >>
        status.session))
    return std::nullopt;
  return status;
}

bool Alive(const ProcStat& status) {
  return status.state != 'Z' && status.state != 'X';
}

// The live processes of the session `sid` (zombies are gone already).
std::vector<int> SessionMembers(int sid) {
  std::vector<int> members;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    // Entries such as "self" or "meminfo" are no processes, and std::stoi would throw on them.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    int pid = std::stoi(name);
    std::optional<ProcStat> status = StatOf(pid);
    // A process can end between the listing and this read; StatOf then returns nothing and it is
    // skipped.
    if (status && status->session == sid && Alive(*status))
      members.push_back(pid);
  }
  return members;
}

std::string CommandLine(int pid) {
  std::string line = ProcFile(pid, "cmdline");
  // The kernel ends each argument with a null byte, which would otherwise land in the failure
  // message.
  for (char& c : line)
    if (c == '\0') c = ' ';
  return line;
}

// A process the pane started outlives the server when it ignores the
// hangup (nohup, a trap) or is stopped; the session it began in finds it.
void EndSession(int sid) {
  if (sid <= 1) return;
  for (int pid : SessionMembers(sid))
    if (pid > 1 && pid != getpid()) kill(pid, SIGKILL);
  // kill returns before the process is gone, so /proc is scanned afresh until no live member is
  // left.
  if (PollUntil([&] { return SessionMembers(sid).empty(); }, 10s)) return;
  std::string left;
  for (int pid : SessionMembers(sid))
    left += "\n" + std::to_string(pid) + " " + CommandLine(pid);
  ADD_FAILURE() << "the pane's processes still run 10 s after SIGKILL:" << left;
}

}  // namespace

// Inside single quotes only the quote itself is special. It closes the string, adds an escaped
// quote and reopens: it's becomes 'it'\''s', and an empty word becomes ''.
std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Each ";" is an argument of its own that tmux reads as a command separator, so one client call
// starts the server, sets the options and opens the pane. With -P and -F, new-session prints the
// process id read below.
Session::Session(const std::string& dir, const std::string& shellCommand,
                 int width, int height)
    : socket_(dir + "/tmux.sock") {
  // Set before the pane starts: a command that ends at once must find them.
  // remain-on-exit keeps an ended pane, its screen as it was (no line of
  // its own: the format is empty); escape-time: tmux 3.3 would hold a lone
  // Escape for half a second.
  std::string pid = Run({"start-server",
                         ";",
                         "set",
                         "-g",
                         "remain-on-exit",
                         "on",
                         ";",
                         "set",
                         "-g",
                         "remain-on-exit-format",
                         "",
                         ";",
                         "set",
                         "-g",
                         "escape-time",
                         "10",
                         ";",
                         "new-session",
                         "-d",
                         "-P",
                         "-F",
                         "#{pane_pid}",
                         "-x",
                         std::to_string(width),
                         "-y",
                         std::to_string(height),
                         "-c",
                         dir,
                         shellCommand});
  // Output such as "4242\n" passes, and std::stoi stops at the newline. Empty output from a failed
  // call goes to the failure branch, leaving panePid_ as it was.
  if (pid.find_first_of("0123456789") == 0 && pid.size() < 12)
    panePid_ = std::stoi(pid);
  else
    ADD_FAILURE() << "tmux did not name the pane's process: " << pid;
}

Session::~Session() {
  CloseTerminal();
  // tmux starts a pane's process as a session leader, so its process id is also the session id to
  // search for.
  EndSession(panePid_);
}

// May be called before the destructor, which then skips this step. RunCommand is used instead of
// Run so that a server already gone is not recorded as a failure.
void Session::CloseTerminal() {
  if (closed_) return;
  closed_ = true;
  RunCommand(Command({"kill-server"}));
}

// The private socket keeps the tests apart from the user's own tmux server, and /dev/null as
// configuration keeps personal settings out.
std::vector<std::string> Session::Command(
    std::vector<std::string> arguments) const {
  std::vector<std::string> command = {TmuxPath(), "-S", socket_, "-f",
                                      "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// A failure is recorded but does not stop the test; the caller still gets whatever was printed.
// The list must not be empty, since the message names its first element.
std::string Session::Run(const std::vector<std::string>& arguments) {
  CommandResult result = RunCommand(Command(arguments));
  if (result.status != 0)
    ADD_FAILURE() << "tmux " << arguments.front() << " failed (status "
                  << result.status << "): " << result.err;
  return result.out;
}

void Session::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Run(arguments);
}

void Session::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "0", "-H"};
  // The byte must be unsigned: as a negative char, 0xc3 would widen to ffffffc3 and be cut to "ff"
  // instead of "c3".
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.push_back(hex);
  }
  Run(arguments);
}

std::string Session::Format(const std::string& format) {
  std::string value = Run({"display-message", "-p", "-t", "0", format});
  // Only the newline that tmux adds is removed; one that belongs to the value stays.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string Session::Screen(bool attributes) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "0"};
  if (attributes) arguments.push_back("-e");
  return Run(arguments);
}

// Unlike Screen, this passes -N, which keeps the trailing spaces of each row.
std::string Session::ScreenCells() {
  return Run({"capture-pane", "-p", "-e", "-N", "-t", "0"});
}

std::string Session::WaitForScreen(
    const std::function<bool(const std::string&)>& ready, bool attributes,
    std::chrono::milliseconds limit) {
  return WaitForScreen("what was awaited", ready, attributes, limit);
}

std::string Session::WaitForScreen(
    const std::string& awaited,
    const std::function<bool(const std::string&)>& ready, bool attributes,
    std::chrono::milliseconds limit) {
  std::string screen;
  // The lambda stores each capture before judging it, so the returned text and the failure message
  // show the very screen that was last tested, also after a timeout.
  if (!PollUntil([&] { return ready(screen = Screen(attributes)); }, limit))
    ADD_FAILURE() << "the screen did not show " << awaited << " within "
                  << limit.count() << " ms; it shows:\n"
                  << screen;
  return screen;
}

void Session::Resize(int width, int height) {
  Run({"resize-window", "-t", "0", "-x", std::to_string(width), "-y",
       std::to_string(height)});
}

// A zombie counts as not running, although its /proc entry lasts until its parent reaps it.
bool Running(int pid) {
  std::optional<ProcStat> status = StatOf(pid);
  return status && Alive(*status);
}

// Tests existence alone, so the file's writer may not have finished when this returns true.
bool WaitForFile(const std::string& path, std::chrono::milliseconds limit) {
  return PollUntil([&] { return access(path.c_str(), F_OK) == 0; }, limit);
}

// A newline ends a row rather than starting one: "a\n\nb\n" gives "a", "" and "b", and an empty
// screen gives no rows.
std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> rows;
  std::stringstream lines(screen);
  std::string row;
  while (std::getline(lines, row)) rows.push_back(row);
  return rows;
}

}  // namespace tmux
