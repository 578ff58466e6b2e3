/*
 * Drives a private tmux server by running the tmux client once for each request and reading what
 * it prints. A Session's calls go through Command, which adds the binary and the socket, and
 * RunCommand, which spawns the client and collects its output. Run puts a failure on the current
 * test when the client's status is not 0. The constructor must come first, since it makes the
 * socket folder and learns the pane's process id, and the destructor uses both to find what is
 * left to end.
 */
#include "tmux.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "process_tree.h"

namespace tmux {
namespace {

// An empty PATH entry stands for the current folder, as in a shell. When no entry has an
// executable tmux, the fixed path is returned unchecked, and a missing file there shows later as
// status -1 from RunCommand.
std::string TmuxPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::string candidate = (dir.empty() ? "." : dir) + "/tmux";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "/usr/bin/tmux";
}

// The status stays -1 when a pipe or the spawn fails, and when the client is ended by a signal.
struct CommandResult {
  int status = -1;
  std::string out, err;
};

// C linkage makes this the C library's own variable, although it is declared inside an unnamed
// namespace.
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
  // The copies made by dup2 do not inherit close-on-exec, so the client keeps its output and error
  // while the pipes' original descriptors close.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // The pointers borrow the strings of argv, which outlive the spawn.
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned =
      posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our write ends must be closed before reading: while one is open, the pipe never reports its
  // end.
  close(out[1]);
  close(err[1]);
  result.out = process_tree::ReadToEnd(out[0]);
  result.err = process_tree::ReadToEnd(err[0]);
  // Without a child there is nothing to wait for; both pipes were already read and the status is
  // still -1.
  if (spawned != 0) return result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

// The folder of the sockets: the build's own, or the one the environment
// names, so that a cleanup after the tests finds exactly their servers.
std::string SocketFolder() {
  // A variable that is set but empty counts as not set.
  const char* folder = std::getenv("VUEGEN_TEST_SOCKETS");
  return folder && *folder ? folder : VUEGEN_TEST_SOCKETS;
}

// A fresh folder below the sockets' folder, for one server's socket.
std::string MakeSocketFolder() {
  std::error_code error;
  // An error here needs no check: without the folder, mkdtemp fails and reports it.
  std::filesystem::create_directories(SocketFolder(), error);
  std::string pattern = SocketFolder() + "/XXXXXX";
  // mkdtemp replaces the six X in place, so afterwards the pattern is the new folder's path.
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a folder for a tmux socket in "
                  << SocketFolder() << ": " << std::strerror(errno);
    return "";
  }
  return pattern;
}

}  // namespace

// Nothing is special to sh inside single quotes but the quote itself, so each one closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Session::Session(const std::string& dir, const std::string& shellCommand,
                 int width, int height)
    : socketFolder_(MakeSocketFolder()), socket_(socketFolder_ + "/tmux.sock") {
  // A Unix socket's path has room for 107 bytes.
  if (socket_.size() > 107)
    ADD_FAILURE() << "the tmux socket's path is too long: " << socket_;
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
  // The reply is the number and a newline, where stoi stops: "4321\n" gives 4321. A reply that
  // does not start with a digit, or is empty, leaves panePid_ at -1.
  if (pid.find_first_of("0123456789") == 0 && pid.size() < 12)
    panePid_ = std::stoi(pid);
  else
    ADD_FAILURE() << "tmux did not name the pane's process: " << pid;
}

// The server and the pane, with all they started, are ended at once
// (stopped, then killed): a pane's process that ignores the hangup, is
// stopped, or was handed to init but stayed in the pane's session goes too.
Session::~Session() {
  std::vector<int> roots;
  if (!socketFolder_.empty())
    roots = process_tree::SocketHolders(socketFolder_);
  // This leaves out the -1 of a failed start, and process 1.
  if (panePid_ > 1) roots.push_back(panePid_);
  std::vector<std::string> left = process_tree::EndTrees(roots);
  if (!left.empty()) {
    std::string lines;
    for (const std::string& line : left) lines += "\n" + line;
    ADD_FAILURE() << "the terminal's processes still run 10 s after SIGKILL:"
                  << lines;
  }
  // With an error code remove_all does not throw on a file system error, which would end the
  // program from a destructor. The folder goes last, as the search above starts from it.
  std::error_code ignored;
  if (!socketFolder_.empty())
    std::filesystem::remove_all(socketFolder_, ignored);
}

void Session::CloseTerminal() {
  if (closed_) return;
  closed_ = true;
  // This bypasses Run, so the client's status is not judged.
  RunCommand(Command({"kill-server"}));
}

std::vector<std::string> Session::Command(
    std::vector<std::string> arguments) const {
  // The empty configuration keeps the user's own tmux settings out of the tests, and the socket
  // keeps their own server apart.
  std::vector<std::string> command = {TmuxPath(), "-S", socket_, "-f",
                                      "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// The arguments must not be empty, as a failure names the first one. The failure does not stop the
// test: the caller still gets whatever was printed.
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
  // The unsigned type matters: byte 0xff prints as "ff", where a negative char would widen to
  // "ffffffff" and be cut. Escape, [ and Z become the arguments 1b, 5b and 5a.
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.push_back(hex);
  }
  Run(arguments);
}

std::string Session::Format(const std::string& format) {
  std::string value = Run({"display-message", "-p", "-t", "0", format});
  // Only the newline that tmux adds is removed.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string Session::Screen(bool attributes) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "0"};
  if (attributes) arguments.push_back("-e");
  return Run(arguments);
}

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
  // Each poll stores its capture here, so the failure message and the caller get the very screen
  // that was last judged.
  std::string screen;
  if (!process_tree::PollUntil(
          [&] { return ready(screen = Screen(attributes)); }, limit))
    ADD_FAILURE() << "the screen did not show " << awaited << " within "
                  << limit.count() << " ms; it shows:\n"
                  << screen;
  return screen;
}

void Session::Resize(int width, int height) {
  Run({"resize-window", "-t", "0", "-x", std::to_string(width), "-y",
       std::to_string(height)});
}

bool Running(int pid) { return process_tree::Running(pid); }

// Only existence is tested, so the file may still be empty or partly written when this returns
// true.
bool WaitForFile(const std::string& path, std::chrono::milliseconds limit) {
  return process_tree::PollUntil(
      [&] { return access(path.c_str(), F_OK) == 0; }, limit);
}

// A final newline adds no row, but blank rows inside are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> rows;
  std::stringstream lines(screen);
  std::string row;
  while (std::getline(lines, row)) rows.push_back(row);
  return rows;
}

}  // namespace tmux
