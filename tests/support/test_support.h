#pragma once
// Helpers shared by the tests: temporary trees, files, and running code or the
// real vuegen binary in a child process to see its exit status and stderr.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "entities/field.h"
#include "utils/failure.h"
#include "utils/name_list.h"

namespace test_support {

/// A fresh directory under $TMPDIR (or /tmp), removed with all it holds
/// (read-only folders included) when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const;
  /// Writes `content` to the file `name` in this directory; returns its path.
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

/// Writes `content` to `path`, creating missing parent folders.
void WriteFile(const std::string& path, const std::string& content);
/// The whole content of `path`; fails the current test when unreadable.
std::string ReadFile(const std::string& path);
/// Creates `path` and its missing parents.
void MakeDirs(const std::string& path);

/// The Failure that `body` ends the run with; fails the current test when
/// `body` returns.
utils::Failure CatchFailure(const std::function<void()>& body);

/// "Name|Type|entry|entry", each entry its name, then "=" and its values
/// joined by "," when it has values: a field in one comparable line.
std::string DescribeField(const entities::Field& field);

/// The names of a list, one string each, to compare whole; and back.
std::vector<std::string> Strings(const utils::NameList& names);
utils::NameList NameListOf(const std::vector<std::string>& names);

struct ProcessResult {
  int status = -1;       // exit status, or -1 when ended by a signal
  int signal = 0;        // the signal that ended it, or 0
  std::string out, err;  // what it wrote to standard output and error
};

/// Runs `body` in a forked child whose working directory is `cwd` (and PWD
/// set to it) when not empty; failures thrown by `body` are reported as the
/// program reports them. Returns the child's status and stderr.
ProcessResult RunInChild(const std::function<void()>& body,
                         const std::string& cwd = "");

/// Runs `argv` (argv[0] is the program path) in `cwd` with standard input
/// from /dev/null, no controlling terminal and no other descriptor open.
/// `env` entries ("K=V") are added to (or replace) the environment; PWD is
/// set to `cwd`.
ProcessResult RunProgram(const std::vector<std::string>& argv,
                         const std::string& cwd,
                         const std::vector<std::string>& env = {});

/// Polls /proc until the process `pid` is stopped (SIGSTOP), for at most
/// `limit`; fails the current test, saying so, when it does not stop.
bool WaitUntilStopped(
    int pid, std::chrono::milliseconds limit = std::chrono::seconds(20));

/// Waits until a change of `path` from now on is sure to show in its times,
/// as the listing tells it (utils::IdentityBeforeReading): a model's scan
/// reads a file changed later than that from its start, as it cannot tell
/// a later change of the same size from it. Fails the current test when
/// `path` cannot be opened or does not settle in ten seconds.
void WaitUntilSettled(const std::string& path);

/// One line per file, folder and link below `root`: relative path, kind,
/// mode, and a link's target or a file's size and content hash, sorted.
/// Equal listings mean an unchanged tree.
std::string TreeListing(const std::string& root);

/// `listing` (as TreeListing gives it) without the lines of `folders`,
/// paths relative to its root, and of everything in them: what must stay
/// the same when a run is meant to make just those folders.
std::string ListingWithout(const std::string& listing,
                           const std::vector<std::string>& folders);

/// The path of the built vuegen binary (or of the program that
/// VUEGEN_TEST_BINARY names, when set and not empty) and of the source tree.
std::string VuegenBinary();
std::string SourceDir();

/// A copy of the vuegen binary that the user `uid` can run (the binary
/// itself when that is the current user): the build may sit in a folder that
/// only its owner can enter. Made once per process, in a fresh folder of mode
/// 0755 below the first of $TMPDIR, /tmp, /var/tmp and /dev/shm that `uid`
/// reaches, and removed at exit. Empty, with the reason in `*whyNot`, when
/// no such folder can be made.
std::string VuegenBinaryFor(unsigned uid, std::string* whyNot);

}  // namespace test_support
