#pragma once
// A real terminal for end-to-end tests: a tmux server of the test's own, on
// a private socket, with one detached session of a set size. Keys go in
// with send-keys, the screen comes out with capture-pane. Every wait polls
// with a bound, so no test relies on how fast the program under test is,
// and fails the test, saying what it waited for, when the bound passes.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tmux {

using namespace std::chrono_literals;

/// Single-quotes `word` for sh.
std::string ShellQuote(const std::string& word);

class Session {
 public:
  /// Starts the server running `shellCommand` through sh, in `dir`, in a
  /// `width` x `height` pane. Its socket is in a fresh folder below
  /// $VUEGEN_TEST_SOCKETS, or below the build's folder of test sockets when
  /// that is not set, where a cleanup after the tests finds it. Fails the
  /// current test when tmux cannot start. When the command ends, its pane
  /// stays with the screen it left, so nothing has to keep it open.
  Session(const std::string& dir, const std::string& shellCommand,
          int width = 80, int height = 24);
  /// Ends the server and all that runs in the pane (what it started, its
  /// session, what it handed to init), whatever the test's outcome, waits
  /// for them to be gone and removes the socket: no test leaves a process
  /// behind.
  ~Session();

  /// Kills the server: the pane's terminal goes away under what runs in it,
  /// which is left to notice. Later calls on the session fail.
  void CloseTerminal();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// tmux key names, one key each: "Space", "Tab", "BTab", "Enter",
  /// "Escape", "C-c", "Up", "a"...
  void SendKeys(const std::vector<std::string>& keys);

  /// `bytes` as they are, escape sequences included, in one write.
  void SendBytes(const std::string& bytes);

  /// A tmux format expanded for the pane, as in "#{cursor_flag}".
  std::string Format(const std::string& format);

  /// The visible screen, one line per row with trailing blanks cut; with
  /// `attributes` the SGR escapes of colours and reverse video are kept.
  std::string Screen(bool attributes = false);

  /// The visible screen with its attributes and every cell of each row,
  /// trailing blanks included.
  std::string ScreenCells();

  /// Captures until `ready` holds for the screen, for at most `limit`;
  /// returns the last screen seen and fails the current test on timeout.
  std::string WaitForScreen(
      const std::function<bool(const std::string&)>& ready,
      bool attributes = false, std::chrono::milliseconds limit = 10s);
  /// The same, and the failure says what was `awaited`.
  std::string WaitForScreen(
      const std::string& awaited,
      const std::function<bool(const std::string&)>& ready,
      bool attributes = false, std::chrono::milliseconds limit = 10s);

  void Resize(int width, int height);

 private:
  std::vector<std::string> Command(std::vector<std::string> arguments) const;
  std::string Run(const std::vector<std::string>& arguments);

  std::string socketFolder_, socket_;
  int panePid_ = -1;  // the pane's first process, leader of its session
  bool closed_ = false;
};

/// Whether the process `pid` exists and has not ended (a zombie has).
bool Running(int pid);

/// Polls for `path` to exist, for at most `limit`.
bool WaitForFile(const std::string& path,
                 std::chrono::milliseconds limit = 10s);

/// The rows of `screen` (as Screen gives it), row 0 first.
std::vector<std::string> Rows(const std::string& screen);

}  // namespace tmux
