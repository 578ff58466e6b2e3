/*
 * Gives the tests temporary folders, file helpers, listings of trees and runs of code or programs
 * in child processes. RunInChild and RunProgram each fork, then hand the pid and the reading ends
 * of their pipes to Wait, which gathers the output, reaps the child and has process_tree end what
 * is left of its session. VuegenBinaryFor keeps the copies it makes for other users until the test
 * process exits. Many troubles are reported with ADD_FAILURE, which lets the caller run on, so a
 * caller may get an empty or default result along with the failed test.
 */
#include "test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "process_tree.h"
#include "utils/failure.h"
#include "utils/reader/file_identity.h"

// POSIX leaves it to the program to declare this; RunProgram starts from it.
extern char** environ;

namespace test_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/vuegen-test-XXXXXX";
  // mkdtemp writes the folder's name over the X's in place, so `pattern` holds the real path
  // afterwards.
  char* made = mkdtemp(pattern.data());
  if (!made) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern;
}

// Error codes are used throughout, since an exception leaving a destructor would end the test
// program.
TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make folders read-only on purpose; give the owner back its rights.
  for (auto it = fs::recursive_directory_iterator(
           path_, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator enters a folder on the step after visiting it, so the rights given here come in
    // time to read it. Links are left out because fs::permissions follows them and would change a
    // folder outside the tree.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                      ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(const std::string& relative) const {
  return path_ + "/" + relative;
}

std::string TempDir::Write(const std::string& name,
                           const std::string& content) const {
  std::string file = *this / name;
  WriteFile(file, content);
  return file;
}

// An exception of another type passes through to the caller.
utils::Failure CatchFailure(const std::function<void()>& body) {
  try {
    body();
  } catch (const utils::Failure& failure) {
    return failure;
  }
  ADD_FAILURE() << "the run did not end";
  return {};
}

// A field Age of type int with the metadata min, holding 1 and 2, and hidden, holding nothing,
// becomes "Age|int|min=1,2|hidden".
std::string DescribeField(const entities::Field& field) {
  std::string text = field.Name + "|" + field.Type;
  for (const entities::Metadata& metadata : field.Medatada) {
    text += "|" + metadata.Name;
    for (size_t i = 0; i < metadata.Values.size(); ++i)
      text += (i == 0 ? "=" : ",") + metadata.Values[i];
  }
  return text;
}

std::vector<std::string> Strings(const utils::NameList& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

utils::NameList NameListOf(const std::vector<std::string>& names) {
  utils::NameList list;
  for (const std::string& name : names) list.Add(name);
  return list;
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

void WriteFile(const std::string& path, const std::string& content) {
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent, and then there is no folder to make.
  if (!parent.empty()) fs::create_directories(parent);
  // A failed open leaves the stream in a failed state, so the test after the write reports it as
  // well.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

// A program under test that hangs ends the run here, failing the test,
// well before the test's own time runs out.
constexpr int kRunLimitSeconds = 120;

// Reads `outFd` (when not -1) and `errFd` to their ends, both at once so
// that neither pipe fills up, then reaps `pid`. Past the limit, the child
// and its session are killed and the test fails.
ProcessResult Wait(pid_t pid, int outFd, int errFd) {
  ProcessResult result;
  // poll passes over a negative descriptor and sets its revents to 0, so -1 stands both for a pipe
  // that was not given and for one read to its end.
  struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* text[2] = {&result.out, &result.err};
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(kRunLimitSeconds);
  bool late = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Worked out anew on each turn from one fixed deadline, so a child that keeps writing gets no
    // more time than a silent one.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
      break;
    for (int i = 0; i < 2; ++i) {
      // Anything in revents leads to a read, not just POLLIN: when the last writer closes, poll
      // may report POLLHUP alone, and the read that gives 0 is what closes the pipe here.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) {
        text[i]->append(buffer, static_cast<size_t>(got));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  if (late) {
    // The command line has to be read before the kill, as it is empty once the process has ended.
    ADD_FAILURE() << "the child " << pid << " ("
                  << process_tree::CommandLine(pid) << ") still ran after "
                  << kRunLimitSeconds << " s; it was killed";
    kill(pid, SIGKILL);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // What the child left behind in its session ends with it.
  process_tree::EndTrees(process_tree::SessionMembers(pid));
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// Meant for a forked child: on failure it ends the process. chdir leaves PWD as it was, so PWD is
// set by hand to the path as given.
void EnterDirectory(const std::string& cwd) {
  if (cwd.empty()) return;
  if (chdir(cwd.c_str()) != 0) _exit(126);
  setenv("PWD", cwd.c_str(), 1);
}

}  // namespace

// The body runs in a copy of the test's memory, so what it changes there is lost to the test. Only
// stderr is gathered; stdout stays the test's own.
ProcessResult RunInChild(const std::function<void()>& body,
                         const std::string& cwd) {
  int errPipe[2];
  if (pipe(errPipe) != 0) return {};
  // Text still in the stdio buffers would be copied by the fork and come out twice.
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(errPipe[0]);
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[1]);
    EnterDirectory(cwd);
    int status = utils::RunReportingFailure(body);
    // _exit skips the exit handlers and static destructors, which belong to the test process:
    // CopyFolders, for one, would remove folders the test still uses. It skips the flushing of
    // stdio too, hence this call.
    fflush(nullptr);
    _exit(status);
  }
  // As long as the parent holds a writing end, its read would never meet the end of the pipe.
  close(errPipe[1]);
  return Wait(pid, -1, errPipe[0]);
}

ProcessResult RunProgram(const std::vector<std::string>& argv,
                         const std::string& cwd,
                         const std::vector<std::string>& env) {
  // Later entries replace earlier ones of the same name: the inherited variables come first, then
  // PWD, then `env`, so a "PWD=/x" in `env` wins over `cwd`.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    size_t eq = text.find('=');
    variables[text.substr(0, eq)] =
        eq == std::string::npos ? "" : text.substr(eq + 1);
  }
  variables["PWD"] = cwd;
  for (const std::string& text : env) {
    size_t eq = text.find('=');
    variables[text.substr(0, eq)] = text.substr(eq + 1);
  }
  std::vector<std::string> envText;
  for (const auto& [key, value] : variables)
    envText.push_back(key + "=" + value);

  // Taken before the fork for the child to compare: once the test is gone the child has another
  // parent, and getppid gives another number.
  pid_t parent = getpid();
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The new session has the child's pid as its number, by which Wait finds what the program left
    // running.
    setsid();  // no controlling terminal
    // Killed with the test (at its timeout, say), unless the test is gone
    // already.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(125);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    // Anything the program leaves running must not hold the pipes open.
    close(outPipe[1]);
    close(errPipe[1]);
    // If the test had no stdin open, open may have returned 0 itself, and closing that would take
    // the program's stdin away.
    if (devNull > STDIN_FILENO) close(devNull);
    // Nor does the program get what the test runner left open: a limit on
    // descriptors is then the program's own.
    close_range(3, ~0U, 0);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    // These arrays borrow the text of `argv` and `envText`, which must stay unchanged until
    // execve; both have to end in a null pointer.
    std::vector<char*> args, envp;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (const std::string& entry : envText)
      envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    // `argv` must hold at least the program's path. PATH is not searched, and a relative path
    // counts from `cwd`, which has been entered by now.
    execve(args[0], args.data(), envp.data());
    // Reached only when execve failed. The child's own statuses are 125 for a test already gone,
    // 126 for a folder that cannot be entered and 127 for this.
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  return Wait(pid, outPipe[0], errPipe[0]);
}

namespace {

// The state letter of /proc/<pid>/stat: 'T' once the process has stopped,
// 'Z' once it has ended, '?' when it is gone.
char ProcessState(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)),
                   std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  // A blank follows the ')', then the letter: in "7 (sh) T 1" the ')' is at 5 and the T at 7.
  return close == std::string::npos || close + 2 >= stat.size()
             ? '?'
             : stat[close + 2];
}

}  // namespace

bool WaitUntilStopped(int pid, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  for (char state; (state = ProcessState(pid)) != 'T';) {
    // An ended process can no longer stop, so this fails at once instead of using up the limit.
    if (state == 'Z' || state == '?') {
      ADD_FAILURE() << "process " << pid << " ended instead of stopping";
      return false;
    }
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "process " << pid << " did not stop within "
                    << limit.count() << " ms";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string TreeListing(const std::string& root) {
  std::vector<std::string> lines;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(root, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    struct stat info {};
    // lstat describes a link itself, not its target. An entry that vanished since it was listed is
    // left out.
    if (lstat(it->path().c_str(), &info) != 0) continue;
    // A folder gives "src d 755" and a link "cur l 777 -> src"; a regular file has its size and a
    // hash of its content after the mode. What is neither folder nor link is marked f.
    std::ostringstream line;
    // Lexically: fs::relative would name a link by its target.
    line << it->path().lexically_relative(root).string() << ' '
         << (S_ISDIR(info.st_mode)   ? 'd'
             : S_ISLNK(info.st_mode) ? 'l'
                                     : 'f')
         << ' ' << std::oct << (info.st_mode & 07777) << std::dec;
    if (S_ISLNK(info.st_mode))
      line << " -> " << fs::read_symlink(it->path(), ignored).string();
    // Opening a FIFO to read would block until a writer came, so other kinds of file are not
    // opened. std::hash need not give the same number in another run of the program, so listings
    // are for comparing within one run.
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      line << ' ' << info.st_size << ' '
           << std::hash<std::string>{}(content.str());
    }
    lines.push_back(line.str());
  }
  // Folders are read in no set order; sorted, two listings of the same tree are equal.
  std::sort(lines.begin(), lines.end());
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  return listing;
}

std::string ListingWithout(const std::string& listing,
                           const std::vector<std::string>& folders) {
  std::istringstream lines(listing);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    bool inFolder = false;
    // The blank or slash after the name marks its end: "src" drops "src d 755" and the rows below
    // "src/", but keeps "src2 d 755".
    for (const std::string& folder : folders)
      inFolder = inFolder || line.starts_with(folder + " ") ||
                 line.starts_with(folder + "/");
    if (!inFolder) kept += line + "\n";
  }
  return kept;
}

std::string VuegenBinary() {
  // A stand-in (one that hangs, one that ends at once) shows what the
  // tests leave behind when the binary under test misbehaves.
  const char* standIn = std::getenv("VUEGEN_TEST_BINARY");
  return standIn && *standIn ? standIn : VUEGEN_BINARY;
}
std::string SourceDir() { return VUEGEN_SOURCE_DIR; }

namespace {

// Whether `uid` (with its own number as group and no other groups) may run
// `path`: asked in a child, as the kernel would answer that user.
bool CanRun(unsigned uid, const std::string& path) {
  fflush(nullptr);
  // Giving up root's rights cannot be undone, so a child does it and the test keeps its own.
  pid_t pid = fork();
  if (pid == 0) {
    // The user goes last: after setuid the process may no longer change its groups.
    bool dropped =
        setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
    // access asks for the real user and group, which setgid and setuid change as well when root
    // calls them.
    _exit(dropped && access(path.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Folders made for other users' copies, removed when the process ends.
struct CopyFolders {
  std::vector<std::string> paths;
  ~CopyFolders() {
    for (const std::string& path : paths) {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  }
};

}  // namespace

// `whyNot` must not be null; it is written only when no copy can be run.
std::string VuegenBinaryFor(unsigned uid, std::string* whyNot) {
  if (uid == geteuid()) return VuegenBinary();
  static CopyFolders folders;
  static std::map<unsigned, std::string> copies;
  // Only successes are kept, so a uid that failed is tried afresh on the next call.
  if (auto it = copies.find(uid); it != copies.end()) return it->second;
  std::vector<std::string> bases;
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir && *tmpdir)
    bases.push_back(tmpdir);
  bases.insert(bases.end(), {"/tmp", "/var/tmp", "/dev/shm"});
  std::string reasons;
  for (const std::string& base : bases) {
    std::string pattern = base + "/vuegen-bin-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      reasons += "; cannot make a folder in " + base;
      continue;
    }
    // Noted before the copying, so that a folder which turns out to be of no use is removed too.
    folders.paths.push_back(pattern);
    std::string copy = pattern + "/vuegen";
    std::error_code error;
    fs::copy_file(VuegenBinary(), copy, error);
    // mkdtemp gives rights to the owner alone, so both the folder and the copy must be opened to
    // other users.
    if (!error) fs::permissions(pattern, static_cast<fs::perms>(0755), error);
    if (!error) fs::permissions(copy, static_cast<fs::perms>(0755), error);
    // The rights of the copy do not settle it: a folder higher up may be closed to the user, or
    // the file system may forbid running programs. So the user's access is tried, and the next
    // base follows if it fails.
    if (!error && CanRun(uid, copy)) return copies[uid] = copy;
    reasons += "; uid " + std::to_string(uid) + " cannot run a copy in " + base;
  }
  *whyNot = "no folder that uid " + std::to_string(uid) +
            " can reach holds a copy of vuegen" + reasons;
  return "";
}

void WaitUntilSettled(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
  // Whole-second times settle in two seconds at most.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!utils::IdentityBeforeReading(fd) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Asked once more, as the loop ends both on success and at the deadline.
  EXPECT_TRUE(utils::IdentityBeforeReading(fd)) << path << " never settled";
  close(fd);
}

}  // namespace test_support
