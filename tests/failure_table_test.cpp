// Every way the real vuegen ends on failure, in one table: one row for each
// place that calls Fatal or Abort (and the out-of-memory panic of
// RunReportingFailure), with how a user brings it about, the exact first
// line of standard error, the exit status, and whether a call trace follows.
// A text or a status changed at its call site fails its row here; a new call
// site needs a row of its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cmd/terminal/ending_signals.h"
#include "generation/model_plan.h"
#include "generation/service.h"
#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"
#include "utils/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace terminal_fixture;

enum class Setup {
  // The binary started by the shell text `how` ("$VUEGEN" names it) in the
  // working directory, standard input from /dev/null, no terminal at all.
  kNoTerminal,
  // In a tmux pane, `how` the env(1) words before vuegen ../../models.go:
  // the run ends before the form is shown.
  kBeforeTheForm,
  // As kBeforeTheForm, then `meanwhile` while the form is shown, and the
  // first model ticked and confirmed.
  kThroughTheForm,
  // As kThroughTheForm, but the mkdirat wrapper stops vuegen right after it
  // has made the model's folder; `meanwhile` runs then, and vuegen goes on.
  kStoppedAfterMkdir,
  // The form shown with SIGHUP ignored (nohup), then its terminal closed.
  kTerminalClosed,
  // No user reaches the call site: `body` runs the product code that holds
  // it in a child of the test.
  kInProcess,
};

// The places of a row's sandbox, for `meanwhile`.
struct Places {
  std::string dir;     // the sandbox; {dir} in `how` and `firstLine`
  std::string models;  // ../../models.go from the working directory
  std::string src;     // the working directory; {src} in `firstLine`
};

const std::string kModels =
    "package models\n"
    "\n"
    "type User struct {\n"
    "\tID   uint   `ui:\"hidden\"`\n"
    "\tName string `ui:\"label=Name\"`\n"
    "}\n";

// A line longer than the line reader holds.
const std::string kLongLine = "// " + std::string(70000, 'x') + "\n";

struct Row {
  const char* situation;  // the test's name
  const char* site;       // where the text is written
  Setup setup;
  std::string how = "";  // as `setup` says
  std::string models = kModels;
  int emptyStructs = 0;                  // Model0, Model1, ... after `models`
  std::string workdir = "frontend/src";  // below the sandbox's project
  std::function<void(const Places&)> meanwhile = nullptr;
  std::function<void()> body = nullptr;  // kInProcess
  std::string firstLine;                 // without its line break
  std::string orFirstLine = "";          // another the system may give instead
  int status = 1;
  bool trace = false;                   // a blank line and "call trace:" follow
  const char* sanitizedSkip = nullptr;  // why the row cannot run there
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.situation; }

size_t ServiceSize() {
  return generation::ServiceText(generation::PlanModel("User", {})).size();
}

std::string MemoryCap(const char* when, const char* headroomKib) {
  return "TERM=xterm-256color " +
         preload_env::Preload(VUEGEN_PRELOAD_MEMORY_CAP) +
         " VUEGEN_MEMORY_CAP=" + when +
         " VUEGEN_MEMORY_HEADROOM_KIB=" + headroomKib;
}

const char* const kCapNotPossible =
    "AddressSanitizer reserves terabytes of address space: RLIMIT_AS cannot "
    "cap it";
const char* const kNoSpareDescriptors =
    "UndefinedBehaviorSanitizer's type check probes memory through a pipe, "
    "which needs descriptors that are not left";

std::vector<Row> Rows() {
  const std::string setUp = "panic: cannot set up the terminal: ";
  return {
      // ---- before the form, without a terminal ----
      {.situation = "NoModelsFileArgument",
       .site = "cmd/input.cpp",
       .setup = Setup::kNoTerminal,
       .how = "\"$VUEGEN\"",
       .firstLine = "Please provide path to models.go"},
      {.situation = "HelpCannotBeWritten",
       .site = "cmd/options.cpp",
       .setup = Setup::kNoTerminal,
       .how = "\"$VUEGEN\" --help > /dev/full",
       .firstLine = "Failed to write to standard output"},
      {.situation = "ModelsFileMissing",
       .site = "utils/reader/models_file_failure.cpp FailOpening (the listing)",
       .setup = Setup::kNoTerminal,
       .how = "\"$VUEGEN\" ../../missing.go",
       .firstLine = "Failed to open a file: open ../../missing.go: no such "
                    "file or directory"},
      // /dev/stdin is /dev/null here, a file that can be read only once:
      // it is copied before it is listed.
      {.situation = "NoDescriptorForTheModelsCopy",
       .site = "utils/reader/models_file_failure.cpp FailOpening (the copy)",
       .setup = Setup::kNoTerminal,
       .how = "prlimit --nofile=4 \"$VUEGEN\" /dev/stdin",
       .firstLine = std::string("Failed to open a file: ") +
                    (VUEGEN_LINUX_CALLS ? "memfd_create" : "mkstemp") +
                    " /dev/stdin: too many open files",
       .sanitizedSkip = kNoSpareDescriptors},
      {.situation = "ModelsFileIsAFolder",
       .site = "utils/reader/models_file_failure.cpp FailReading (the listing)",
       .setup = Setup::kNoTerminal,
       .how = "\"$VUEGEN\" .",
       .firstLine = "Failed to read file with scanner: read .: is a directory"},
      {.situation = "ModelsFileLineTooLong",
       .site = "utils/reader/models_file_failure.cpp FailReading (the listing)",
       .setup = Setup::kNoTerminal,
       .how = "\"$VUEGEN\" ../../models.go",
       .models = kModels + kLongLine,
       .firstLine = "Failed to read file with scanner: read ../../models.go: "
                    "line 7 is longer than 65,535 bytes"},
      {.situation = "NoTerminal",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp",
       .setup = Setup::kNoTerminal,
       .how = "TERM=xterm \"$VUEGEN\" ../../models.go",
       .firstLine = setUp + "open /dev/tty: no such device or address",
       .status = 2,
       .trace = true},

      // ---- in a terminal that cannot be set up ----
      {.situation = "TermUnset",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp",
       .setup = Setup::kBeforeTheForm,
       .how = "-u TERM",
       .firstLine = setUp + "TERM is not set",
       .status = 2,
       .trace = true},
      {.situation = "TermEmpty",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp",
       .setup = Setup::kBeforeTheForm,
       .how = "TERM=",
       .firstLine = setUp + "TERM is empty",
       .status = 2,
       .trace = true},
      {.situation = "TermUnknown",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp, "
               "cmd/terminal/terminal_type.cpp",
       .setup = Setup::kBeforeTheForm,
       .how = "TERM=no-such-terminal",
       .firstLine = setUp + "terminal type \"no-such-terminal\" is not in the "
                            "terminfo database",
       .status = 2,
       .trace = true},
      {.situation = "TermCannotMoveTheCursor",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp, "
               "cmd/terminal/terminal_type.cpp",
       .setup = Setup::kBeforeTheForm,
       .how = "TERM=dumb",
       .firstLine = setUp + "terminal type \"dumb\" cannot move the cursor",
       .status = 2,
       .trace = true},
      {.situation = "NoDescriptorForTerminfo",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp, "
               "cmd/terminal/terminal_type.cpp",
       .setup = Setup::kBeforeTheForm,
       .how = "prlimit --nofile=4",
       .firstLine = setUp +
                    "the terminfo database cannot be opened: too many open "
                    "files",
       .status = 2,
       .trace = true,
       .sanitizedSkip = kNoSpareDescriptors},
      {.situation = "OutOfMemoryInNcurses",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp",
       .setup = Setup::kBeforeTheForm,
       .how = MemoryCap("before", "0"),
       .firstLine = setUp +
                    "newterm failed for terminal type \"xterm-256color\" "
                    "(80x24): cannot allocate memory",
       .status = 2,
       .trace = true,
       .sanitizedSkip = kCapNotPossible},
      // The window's size as the terminal says it, set just before.
      {.situation = "WindowLargerThanNcursesHolds",
       .site = "cmd/terminal/terminal_session.cpp FailSetUp",
       .setup = Setup::kBeforeTheForm,
       .how = "TERM=xterm-256color sh -c "
              "'stty rows 65535 cols 65535 && exec \"$0\" \"$@\"'",
       .firstLine = setUp +
                    "newterm failed for terminal type \"xterm-256color\" "
                    "(65535x65535): ncurses holds at most 32767 rows and "
                    "columns",
       .status = 2,
       .trace = true},
      // The form's tables of 300,000 names do not fit.
      {.situation = "OutOfMemory",
       .site = "utils/failure.cpp RunReportingFailure",
       .setup = Setup::kBeforeTheForm,
       .how = MemoryCap("after", "256"),
       .emptyStructs = 300000,
       .firstLine = "panic: out of memory",
       .status = 2,
       .sanitizedSkip = kCapNotPossible},

      // ---- the form shown, the first model ticked and confirmed ----
      {.situation = "TerminalLostUnderNohup",
       .site = "cmd/terminal/terminal_session.cpp AbortIfUnreadable",
       .setup = Setup::kTerminalClosed,
       .firstLine =
           "panic: cannot read the terminal: read /dev/tty: end of file",
       // Which of the two the read meets depends on how far the closing of
       // the terminal has got.
       .orFirstLine = "panic: cannot read the terminal: read /dev/tty: "
                      "input/output error",
       .status = 2,
       .trace = true},
      {.situation = "ModelsFileRemovedMeanwhile",
       .site = "utils/reader/get_struct_fields.cpp GetStructFields",
       .setup = Setup::kThroughTheForm,
       .meanwhile = [](const Places& p) { fs::remove(p.models); },
       .firstLine = "Failed to open file: open ../../models.go: no such file "
                    "or directory"},
      {.situation = "ModelsFileReplacedByAFolderMeanwhile",
       .site = "utils/reader/models_file_failure.cpp FailReading (the scan)",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) {
             fs::remove(p.models);
             fs::create_directory(p.models);
           },
       .firstLine = "Failed to read file with scanner: read "
                    "../../models.go: is a directory"},
      {.situation = "ModelsFileReplacedByAFifoMeanwhile",
       .site = "utils/reader/get_struct_fields.cpp GetStructFields",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) {
             fs::remove(p.models);
             mkfifo(p.models.c_str(), 0644);
           },
       .firstLine = "Failed to open file: open ../../models.go: not a "
                    "regular file"},
      // /proc files are regular files to fstat; their reading may block
      // (/proc/kmsg) or change from one reading to the next.
      {.situation = "ModelsFileReplacedByAProcFileMeanwhile",
       .site = "utils/reader/get_struct_fields.cpp GetStructFields",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) {
             fs::remove(p.models);
             fs::create_symlink("/proc/version", p.models);
           },
       .firstLine = "Failed to open file: open ../../models.go: not a "
                    "regular file (on proc)"},
      // A file whose reading would wait, as a device's with nothing to give.
      {.situation = "ModelsFileReadWouldBlockMeanwhile",
       .site = "utils/reader/models_file_failure.cpp FailReading (the scan)",
       .setup = Setup::kThroughTheForm,
       .how = preload_env::Preload(VUEGEN_PRELOAD_BLOCKING_READS) +
              " VUEGEN_BLOCK_READS_OF=../../models.go"
              " VUEGEN_BLOCK_READS_AFTER={dir}/blocked",
       .meanwhile =
           [](const Places& p) {
             test_support::WriteFile(p.dir + "/blocked", "");
           },
       .firstLine = "Failed to read file with scanner: read "
                    "../../models.go: resource temporarily unavailable"},
      // A read error at an embedded struct's place is the scan's
      // FailReading too; tests/go_reading_test.cpp brings it about.
      {.situation = "ModelsFileGetsALongLineMeanwhile",
       .site = "utils/reader/models_file_failure.cpp FailReading (the scan)",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) {
             test_support::WriteFile(p.models, kLongLine + kModels);
           },
       .firstLine = "Failed to read file with scanner: read ../../models.go: "
                    "line 1 is longer than 65,535 bytes"},
      {.situation = "StructRemovedMeanwhile",
       .site = "utils/reader/get_struct_fields.cpp ScanModel",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) {
             test_support::WriteFile(p.models, "package models\n");
           },
       .firstLine = "Failed to find struct: User"},
      {.situation = "BrokenStructTag",
       .site = "utils/reader/embedded_fields.cpp ExpandEmbedded",
       .setup = Setup::kThroughTheForm,
       .models = "package models\n\ntype User struct {\n"
                 "\tName string `ui:label=Name`\n}\n",
       .firstLine =
           "failed to parse struct tag: bad syntax for struct tag value"},
      {.situation = "NotInFrontendSrc",
       .site = "utils/find_frontend_path.cpp FindFrontendPath",
       .setup = Setup::kThroughTheForm,
       .workdir = "web/src",
       .firstLine = "Run this program in frontend/ directory"},
      {.situation = "WorkingDirectoryRemovedMeanwhile",
       .site = "utils/find_frontend_path.cpp WorkingDirectory",
       .setup = Setup::kThroughTheForm,
       .meanwhile = [](const Places& p) { fs::remove_all(p.src); },
       .firstLine = "panic: getcwd .: no such file or directory",
       .status = 2,
       .trace = true},
      {.situation = "ModelNameNotCode",
       .site = "generation/names.cpp",
       .setup = Setup::kThroughTheForm,
       .models = "package models\n\ntype Page[T any] struct {\n"
                 "\tItems []T\n}\n",
       .firstLine = "Invalid model name: Page[T any]"},
      {.situation = "ModelFolderExists",
       .site = "generation/model_folder.cpp (mkdir)",
       .setup = Setup::kThroughTheForm,
       .meanwhile =
           [](const Places& p) { test_support::MakeDirs(p.src + "/user"); },
       .firstLine = "Failed to mkdir for model: mkdir {src}/user: file exists"},
      // Linux creates the files by name, following no link; the POSIX
      // fallback holds the folder first.
      {.situation = "ModelFolderSwappedForALink",
       .site = utils::kOpensFollowingNoLink
                   ? "generation/service.cpp"
                   : "generation/model_folder.cpp (open)",
       .setup = Setup::kThroughTheForm,
       .how = preload_env::Preload(VUEGEN_PRELOAD_AFTER_MKDIRAT) +
              " VUEGEN_AFTER_MKDIRAT=" + tmux::ShellQuote("link:{dir}"),
       .firstLine = utils::kOpensFollowingNoLink
                        ? "panic: open {src}/user/user.service.ts: too many "
                          "levels of symbolic links"
                        : "panic: open {src}/user: not a directory",
       .status = 2,
       .trace = true},
      // The limit cuts standard error short as well, after the trace's head.
      {.situation = "ServiceFileWriteCutShort",
       .site = "generation/service.cpp",
       .setup = Setup::kThroughTheForm,
       .how = "prlimit --fsize=256",
       .firstLine = "panic: write {src}/user/user.service.ts: file too large",
       .status = 2,
       .trace = true},
      {.situation = "SchemeFileWriteCutShort",
       .site = "generation/scheme.cpp (write)",
       .setup = Setup::kThroughTheForm,
       .how = "prlimit --fsize=" + std::to_string(ServiceSize()),
       .firstLine = "Failed to write to file: write {src}/user/UserScheme.vue: "
                    "file too large"},
      {.situation = "SchemeFileTakenBeforeItIsCreated",
       .site = "generation/scheme.cpp (open)",
       .setup = Setup::kStoppedAfterMkdir,
       .meanwhile =
           [](const Places& p) {
             test_support::MakeDirs(p.src + "/user/UserScheme.vue");
           },
       .firstLine = "Failed to create file: open {src}/user/UserScheme.vue: "
                    "file exists"},

      // ---- no user reaches these ----
      // Only signals whose default action ends the process are ever passed:
      // one that is ignored by default shows the abort.
      {.situation = "SignalDidNotEndTheProcess",
       .site = "cmd/terminal/ending_signals.cpp EndBySignal",
       .setup = Setup::kInProcess,
       .body = [] { cmd::EndBySignal(SIGWINCH); },
       .firstLine = "panic: signal " + std::to_string(SIGWINCH) +
                    " did not end the process",
       .status = 2,
       .trace = true},
  };
}

std::string Replace(std::string text, const std::string& from,
                    const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class FailureTable : public Terminal, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    src_ = project_ + "/" + GetParam().workdir;
    Terminal::SetUp();
    std::string models = GetParam().models;
    for (int i = 0; i < GetParam().emptyStructs; ++i)
      models += "type Model" + std::to_string(i) + " struct {\n}\n";
    test_support::WriteFile(project_ + "/models.go", models);
  }

  Places Sandbox() const {
    return {dir_.path(), project_ + "/models.go", src_};
  }

  std::string Placed(const std::string& text) const {
    return Replace(Replace(text, "{src}", src_), "{dir}", dir_.path());
  }

  Exit RunWithoutTerminal(const Row& row) {
    test_support::ProcessResult result =
        test_support::RunProgram({"/bin/sh", "-c", Placed(row.how)}, src_,
                                 {"VUEGEN=" + test_support::VuegenBinary()});
    return {result.status, result.err};
  }

  Exit RunInATerminal(const Row& row) {
    RunOptions options;
    options.env = Placed(row.how);
    if (row.setup == Setup::kStoppedAfterMkdir)
      options.env = preload_env::Preload(VUEGEN_PRELOAD_AFTER_MKDIRAT) +
                    " VUEGEN_AFTER_MKDIRAT=stop " + options.env;
    if (row.setup == Setup::kTerminalClosed) options.ignore = "HUP";
    Start(options);
    if (row.setup == Setup::kBeforeTheForm) return WaitForExit();
    WaitForForm();
    if (row.setup == Setup::kTerminalClosed) {
      tmux_->CloseTerminal();
      return WaitForExit();
    }
    if (row.meanwhile && row.setup == Setup::kThroughTheForm)
      row.meanwhile(Sandbox());
    pid_t pid = VuegenPid();
    // Shift-Tab from the first model wraps round to Confirm.
    SendKeys({"Space", "BTab", "Enter"});
    if (row.setup == Setup::kStoppedAfterMkdir) {
      if (!test_support::WaitUntilStopped(pid)) return {};
      row.meanwhile(Sandbox());
      EXPECT_EQ(kill(pid, SIGCONT), 0);
    }
    return WaitForExit();
  }
};

TEST_P(FailureTable, EndsWithItsLineStatusAndTrace) {
  const Row& row = GetParam();
#ifdef VUEGEN_SANITIZED
  if (row.sanitizedSkip) GTEST_SKIP() << row.sanitizedSkip;
#endif
  SCOPED_TRACE(std::string("written in ") + row.site);
  Exit exit;
  if (row.setup == Setup::kNoTerminal) {
    exit = RunWithoutTerminal(row);
  } else if (row.setup == Setup::kInProcess) {
    test_support::ProcessResult result = test_support::RunInChild(row.body);
    exit = {result.status, result.err};
  } else {
    exit = RunInATerminal(row);
  }
  std::string line = Placed(row.firstLine);
  std::string shown = exit.err.substr(0, exit.err.find('\n'));
  if (!row.orFirstLine.empty() && shown == Placed(row.orFirstLine))
    line = shown;
  EXPECT_EQ(shown, line);
  EXPECT_EQ(exit.status, row.status) << exit.err;
  if (row.trace) {
    EXPECT_TRUE(exit.err.starts_with(line + "\n\ncall trace:\n")) << exit.err;
  } else {
    EXPECT_EQ(exit.err, line + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Binary, FailureTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& row) {
                           return row.param.situation;
                         });

}  // namespace
