// What the form writes to its terminal, byte for byte: the real vuegen runs on
// a pseudo-terminal whose other end this test holds, so every byte it writes
// is counted. Keys are sent in one write, as a fast typist's or a paste's
// arrive, and counted once vuegen has read them all and waits again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "terminal_fixture.h"
#include "test_support.h"

namespace {

constexpr int kModels = 10000;
const std::string kTab = "\t", kBackTab = "\x1b[Z", kSpace = " ";

std::string Times(int count, const std::string& keys) {
  std::string all;
  for (int i = 0; i < count; ++i) all += keys;
  return all;
}

// Whether `pid` sleeps in a wait for input: ncurses waits for a key in one
// of these calls, and nowhere else while the form is shown.
bool WaitsForInput(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  if (!(file >> call)) return false;  // "running", or gone
  for (long waiting : {
#ifdef SYS_poll
           static_cast<long>(SYS_poll),
#endif
#ifdef SYS_select
           static_cast<long>(SYS_select),
#endif
           static_cast<long>(SYS_ppoll), static_cast<long>(SYS_pselect6)})
    if (call == waiting) return true;
  return false;
}

// The bytes `pid` has read so far, from any file.
long long BytesRead(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = -1;
  while (file >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// vuegen ../../models.go in `src`, on a width x height pseudo-terminal.
class PtyRun {
 public:
  PtyRun(const std::string& src, const std::string& errPath, int width = 80,
         int height = 24) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    std::string slaveName = ptsname(master_);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(height);
    size.ws_col = static_cast<unsigned short>(width);
    ioctl(master_, TIOCSWINSZ, &size);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    std::string binary = test_support::VuegenBinary();
    std::vector<std::string> env = {"TERM=xterm-256color", "LC_ALL=C.UTF-8",
                                    "PWD=" + src};
    if (const char* path = std::getenv("PATH"))
      env.push_back(std::string("PATH=") + path);
    std::vector<char*> args = {binary.data(),
                               const_cast<char*>("../../models.go"), nullptr};
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(125);
      int tty = open(slaveName.c_str(), O_RDWR);  // the controlling terminal
      int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (tty < 0 || err < 0) _exit(126);
      dup2(tty, STDIN_FILENO);
      dup2(tty, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      close_range(3, ~0U, 0);
      if (chdir(src.c_str()) != 0) _exit(126);
      execve(args[0], args.data(), envp.data());
      _exit(127);
    }
  }

  ~PtyRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  // `keys` in one write.
  void Send(const std::string& keys) {
    toRead_ = BytesRead(pid_) + static_cast<long long>(keys.size());
    ASSERT_EQ(write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  // What vuegen wrote since the last call, once it has read every key sent
  // and sleeps waiting for the next: all it does for those keys is done.
  std::string Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string out;
    for (;;) {
      // A key is in the terminal's queue a moment after its write, and
      // read a byte at a time, so only the count read says all have come.
      long long read = BytesRead(pid_);
      bool idle = read >= toRead_ && WaitsForInput(pid_);
      Drain(out);  // all it wrote before it slept is there now
      if (idle) return out;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "vuegen did not come to wait for input; it read "
                      << read << " bytes of " << toRead_;
        return out;
      }
      pollfd watch{master_, POLLIN, 0};
      poll(&watch, 1, 1);
    }
  }

 private:
  void Drain(std::string& out) {
    char buffer[65536];
    for (;;) {
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      out.append(buffer, static_cast<size_t>(got));
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  long long toRead_ = 0;  // what BytesRead is once every key sent is read
};

class FormOutput : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> names;
    for (int i = 0; i < kModels; ++i)
      names.push_back("Model" + std::to_string(i));
    test_support::WriteFile(dir_ / "project/models.go",
                            terminal_fixture::ModelsFile(names));
    test_support::MakeDirs(src_);
  }

  // The bytes vuegen writes for `keys` sent in one write, after `before`
  // was sent and drawn.
  size_t BytesFor(const std::string& keys, const std::string& before = "") {
    PtyRun run(src_, dir_ / "stderr");
    EXPECT_FALSE(run.Settle().empty()) << "no form was drawn";
    if (!before.empty()) {
      run.Send(before);
      run.Settle();
    }
    run.Send(keys);
    return run.Settle().size();
  }

  test_support::TempDir dir_;
  std::string src_ = dir_ / "project/frontend/src";
};

struct NothingCase {
  const char* name;
  std::string before, keys;
};

void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class KeysThatChangeNothing : public FormOutput,
                              public testing::WithParamInterface<NothingCase> {
};

// Not a cursor move, not a colour: nothing at all.
TEST_P(KeysThatChangeNothing, WriteNothing) {
  EXPECT_EQ(BytesFor(GetParam().keys, GetParam().before), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    FormOutput, KeysThatChangeNothing,
    testing::Values(
        NothingCase{"SpaceOnConfirm", kBackTab, kSpace},
        NothingCase{"LettersAndArrows", "", "ab\x1b[A\x1b[B"},
        NothingCase{"TickedAndUnticked", "", kSpace + kSpace},
        NothingCase{"TabAndBack", "", kTab + kBackTab},
        // Down past the screen's end and back: every row moved in between.
        NothingCase{"ScrolledAndBack", "",
                    Times(30, kTab) + Times(30, kBackTab)}),
    [](const testing::TestParamInfo<NothingCase>& instance) {
      return instance.param.name;
    });

// Keys read together are drawn once: forty of them, which scroll the form
// down and back, cost what the one key with the same end does.
TEST_F(FormOutput, KeysReadTogetherAreDrawnOnce) {
  size_t oneTab = BytesFor(kTab);
  EXPECT_GT(oneTab, 0u);
  EXPECT_EQ(BytesFor(Times(20, kTab) + Times(19, kBackTab)), oneTab);
}

// Ticking every other model down the list, forty keys in one write, is one
// redraw of the rows that changed: about what the first screen, every row
// drawn from nothing, costs, where a redraw after each key would cost
// many screens.
TEST_F(FormOutput, TickingDownTheListInOneWrite) {
  PtyRun run(src_, dir_ / "stderr");
  size_t first = run.Settle().size();
  run.Send(Times(40, kSpace + kTab + kTab));
  size_t burst = run.Settle().size();
  RecordProperty("bytes", std::to_string(burst));
  std::printf(
      "40 x (Space Tab Tab) over %d models: %zu bytes; first screen: "
      "%zu bytes\n",
      kModels, burst, first);
  EXPECT_GT(burst, 0u);
  EXPECT_LT(burst, 2 * first);
}

}  // namespace
