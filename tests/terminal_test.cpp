// The real vuegen in a real terminal: tmux runs it from a project's
// frontend/src, keys go in as a developer would type them, and the screen,
// the exit status, the terminal modes and the generated tree come out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tests/tmux.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TreeListing;
using tmux::ShellQuote;

// Screens are captured with -e: rows carry SGR escapes of the attributes.
bool ParamsHaveReverse(const std::string& params) {
  std::stringstream list(params);
  std::string param;
  while (std::getline(list, param, ';'))
    if (param == "7") return true;
  return false;
}

// The rows with a cell switched to reverse video.
std::vector<int> ReversedRows(const std::string& screen) {
  std::vector<int> rows;
  std::vector<std::string> lines = tmux::Rows(screen);
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const std::string& line = lines[row];
    for (size_t at = line.find("\x1b["); at != std::string::npos;
         at = line.find("\x1b[", at + 2)) {
      size_t end = line.find('m', at);
      if (end == std::string::npos) break;
      if (ParamsHaveReverse(line.substr(at + 2, end - at - 2))) {
        rows.push_back(row);
        break;
      }
    }
  }
  return rows;
}

// The screen's text without escapes, trailing blanks and trailing empty rows.
std::string Plain(const std::string& screen) {
  std::string plain;
  for (std::string line : tmux::Rows(screen)) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        i = line.find('m', i);
        if (i == std::string::npos) break;
        continue;
      }
      text += line[i];
    }
    text.erase(text.find_last_not_of(' ') + 1);
    plain += text + "\n";
  }
  while (plain.size() >= 2 && plain.substr(plain.size() - 2) == "\n\n")
    plain.pop_back();
  return plain;
}

// What a form shows: `rows` at rows 0, 1, ... (row 0 is the margin).
std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string ModelsFile(const std::vector<std::string>& names) {
  std::string text = "package models\n\n";
  for (const std::string& name : names)
    text += "type " + name +
            " struct {\n\tID uint `ui:\"hidden\"`\n"
            "\tName string `ui:\"label=Name\"`\n}\n\n";
  return text;
}

struct RunOptions {
  std::string env;  // words for env(1) before vuegen, if any
  bool stdinFromNull = false;
  bool ignoreHangup = false;  // as under nohup
  int width = 80, height = 24;
};

struct Exit {
  int status = -1;
  std::string err;
};

class Terminal : public testing::Test {
 protected:
  void SetUp() override {
    test_support::MakeDirs(src_);
    test_support::MakeDirs(run_);
  }

  void WriteModels(const std::vector<std::string>& names) {
    test_support::WriteFile(project_ + "/models.go", ModelsFile(names));
  }

  // Starts vuegen ../../models.go in the pane, between two records of the
  // terminal's modes, and keeps the pane open after it ends.
  void Start(const RunOptions& options = {}) {
    std::string vuegen = test_support::VuegenBinary();
    std::string script;
    if (options.ignoreHangup) script += "trap '' HUP\n";
    script += "cd " + ShellQuote(src_) + " || exit 1\n";
    // Labels are UTF-8 whatever locale the tests were started in.
    script += "export LC_ALL=C.UTF-8\n";
    script += "stty -g > " + Record("stty.before") + "\n";
    script += "echo shell line before the form\n";
    // The inner sh records its pid, sends its stderr (not the outer shell's
    // notices of signals) to a file and becomes vuegen.
    script += "sh -c 'echo $$ > \"$0\"; exec 2> \"$1\"; shift; exec \"$@\"' " +
              Record("pid") + " " + Record("stderr") + " ";
    if (!options.env.empty()) script += "env " + options.env + " ";
    script += ShellQuote(vuegen) + " ../../models.go";
    if (options.stdinFromNull) script += " < /dev/null";
    script += "\ncode=$?\n";
    script += "stty -g > " + Record("stty.after") + "\n";
    script += "echo vuegen exited with $code\n";
    script += "echo $code > " + Record("status.part") + " && mv " +
              Record("status.part") + " " + Record("status") + "\n";
    script += "exec sleep 3600\n";
    test_support::WriteFile(run_ + "/run.sh", script);
    tmux_ = std::make_unique<tmux::Session>(
        run_, "sh " + ShellQuote(run_ + "/run.sh"), options.width,
        options.height);
  }

  std::string Record(const std::string& name) const {
    return ShellQuote(run_ + "/" + name);
  }

  // Every form starts with element 0, on row 1, focused.
  std::string WaitForForm() {
    return tmux_->WaitForScreen(
        [](const std::string& screen) {
          return ReversedRows(screen) == std::vector<int>{1};
        },
        true);
  }

  std::string WaitFor(const std::string& plain,
                      const std::vector<int>& reversed) {
    return tmux_->WaitForScreen(
        [&](const std::string& screen) {
          return Plain(screen) == plain && ReversedRows(screen) == reversed;
        },
        true);
  }

  Exit WaitForExit() {
    Exit exit;
    if (!tmux::WaitForFile(run_ + "/status")) {
      ADD_FAILURE() << "vuegen did not end; the screen shows:\n"
                    << tmux_->Screen();
      return exit;
    }
    exit.status = std::stoi(ReadFile(run_ + "/status"));
    exit.err = ReadFile(run_ + "/stderr");
    return exit;
  }

  pid_t VuegenPid() {
    EXPECT_TRUE(tmux::WaitForFile(run_ + "/pid"));
    return std::stoi(ReadFile(run_ + "/pid"));
  }

  // After vuegen: the modes as before and the shell's lines back in place.
  void ExpectTerminalRestored() {
    EXPECT_EQ(ReadFile(run_ + "/stty.after"), ReadFile(run_ + "/stty.before"));
    std::string screen = tmux_->WaitForScreen([](const std::string& screen) {
      return screen.find("vuegen exited") != std::string::npos;
    });
    EXPECT_EQ(screen.find("shell line before the form\n"), 0u) << screen;
    EXPECT_EQ(screen.find("Confirm"), std::string::npos) << screen;
  }

  bool Generated(const std::string& folder) const {
    return fs::exists(src_ + "/" + folder);
  }

  test_support::TempDir dir_;
  std::string project_ = dir_ / "project";
  std::string src_ = project_ + "/frontend/src";
  std::string run_ = dir_ / "run";  // socket, script and records
  std::unique_ptr<tmux::Session> tmux_;
};

TEST_F(Terminal, SmallListLayout) {
  WriteModels({"User", "OrderItem", "用户", "Bad\xffName"});
  Start();
  std::string screen = WaitForForm();
  // Boxes stand one blank after "OrderItem"; the first box has the focus.
  EXPECT_EQ(Plain(screen), Rows({"", " User", "", " OrderItem", "", " 用户", "",
                                 " Bad\uFFFDName", "", " Confirm"}));
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{1});
  tmux_->SendKeys({"Space", "Tab", "Space", "Tab", "Space", "Tab", "Space"});
  WaitFor(Rows({"", " User      X", "", " OrderItem X", "", " 用户      X", "",
                " Bad\uFFFDName  X", "", " Confirm"}),
          {7});
  tmux_->SendKeys({"Tab"});
  WaitFor(Rows({"", " User      X", "", " OrderItem X", "", " 用户      X", "",
                " Bad\uFFFDName  X", "", " Confirm"}),
          {9});
}

TEST_F(Terminal, EmptyListShowsOnlyTheFocusedButton) {
  WriteModels({});
  Start();
  std::string screen = WaitForForm();
  EXPECT_EQ(Plain(screen), Rows({"", " Confirm"}));
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{1});
  tmux_->SendKeys({"Tab", "BTab", "Escape", "Space", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  ExpectTerminalRestored();
}

// Three checkboxes (rows 1, 3, 5) and the button (row 7); every case ends
// with a key whose effect shows, so the keys before it were all read.
struct KeyRowCase {
  const char* name;
  std::vector<std::string> keys;
  std::string ticks;  // X or . for Alpha, Beta, Gamma after the keys
  int focusRow;
};

void PrintTo(const KeyRowCase& c, std::ostream* os) { *os << c.name; }

class KeyRow : public Terminal,
               public testing::WithParamInterface<KeyRowCase> {};

TEST_P(KeyRow, ActsAsTheKeyTableSays) {
  const KeyRowCase& c = GetParam();
  WriteModels({"Alpha", "Beta", "Gamma"});
  Start();
  WaitForForm();
  tmux_->SendKeys(c.keys);
  std::vector<std::string> rows = {""};
  const char* labels[] = {" Alpha", " Beta ", " Gamma"};
  for (int i = 0; i < 3; ++i) {
    rows.push_back(c.ticks[i] == 'X'
                       ? std::string(labels[i]) + " X"
                       : std::string(" ") + std::string(labels[i] + 1));
    rows.push_back("");
  }
  for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
  rows.push_back(" Confirm");
  WaitFor(Rows(rows), {c.focusRow});
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, KeyRow,
    testing::Values(
        KeyRowCase{"SpaceTicks", {"Space"}, "X..", 1},
        KeyRowCase{"SpaceUnticks", {"Space", "Space", "Tab"}, "...", 3},
        KeyRowCase{"EnterTicksAndFocusStays", {"Tab", "Enter"}, ".X.", 3},
        KeyRowCase{
            "SpaceOnButtonDoesNothing", {"BTab", "Space", "BTab"}, "...", 5},
        KeyRowCase{"TabGoesToNext", {"Tab", "Tab", "Space"}, "..X", 5},
        KeyRowCase{
            "TabOnButtonGoesToFirst", {"BTab", "Tab", "Space"}, "X..", 1},
        KeyRowCase{"BackTabOnFirstGoesToButton", {"BTab"}, "...", 7},
        KeyRowCase{"BackTabOnButtonGoesToPrevious",
                   {"BTab", "BTab", "Space"},
                   "..X",
                   5},
        KeyRowCase{
            "EscapeFromCheckbox", {"Tab", "Tab", "Escape", "Space"}, "X..", 1},
        KeyRowCase{"EscapeFromButton", {"BTab", "Escape", "Space"}, "X..", 1},
        KeyRowCase{"OtherKeysDoNothing",
                   {"Tab", "Up", "Down", "Left", "Right", "Home", "End",
                    "NPage", "F1", "a", "x", "C-d", "Space"},
                   ".X.",
                   3}),
    [](const testing::TestParamInfo<KeyRowCase>& info) {
      return info.param.name;
    });

// Ticked Gamma, then Alpha; Gamma's folder exists already, so its mkdir
// fails. Alpha is generated only when the names come in listing order.
TEST_F(Terminal, TicksComeBackInListingOrder) {
  WriteModels({"Alpha", "Beta", "Gamma"});
  test_support::MakeDirs(src_ + "/gamma");
  Start();
  WaitForForm();
  tmux_->SendKeys(
      {"BTab", "BTab", "Space", "Escape", "Space", "BTab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 1);
  EXPECT_EQ(exit.err, "Failed to mkdir for model: mkdir " + src_ +
                          "/gamma: file exists\n");
  EXPECT_TRUE(Generated("alpha/alpha.service.ts"));
  EXPECT_TRUE(Generated("alpha/AlphaScheme.vue"));
  EXPECT_FALSE(Generated("beta"));
  ExpectTerminalRestored();
}

TEST_F(Terminal, WholeRunGeneratesTheTickedModels) {
  WriteModels({"User", "OrderItem", "Tag"});
  Start();
  WaitForForm();
  tmux_->SendKeys({"Space", "Tab", "Tab", "Enter", "Tab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  EXPECT_NE(ReadFile(src_ + "/user/user.service.ts").find("class UserService"),
            std::string::npos);
  EXPECT_TRUE(Generated("user/UserScheme.vue"));
  EXPECT_TRUE(Generated("tag/tag.service.ts"));
  EXPECT_TRUE(Generated("tag/TagScheme.vue"));
  EXPECT_FALSE(Generated("orderitem"));
  ExpectTerminalRestored();
}

// The form reads the terminal itself, not standard input.
TEST_F(Terminal, KeysComeFromTheTerminalWhenStdinIsRedirected) {
  WriteModels({"User"});
  RunOptions options;
  options.stdinFromNull = true;
  Start(options);
  WaitForForm();
  tmux_->SendKeys({"Space", "Tab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_TRUE(Generated("user/user.service.ts"));
}

// Keys typed right after Confirm: a second Enter acting on the button
// would generate Alpha twice and fail on its existing folder.
TEST_F(Terminal, KeysAfterConfirmDoNothing) {
  WriteModels({"Alpha"});
  Start();
  WaitForForm();
  tmux_->SendKeys({"Space", "Tab", "Enter", "Enter", "BTab", "Enter", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  EXPECT_TRUE(Generated("alpha/alpha.service.ts"));
}

struct NoChoiceCase {
  const char* name;
  std::vector<std::string> keys;
};

void PrintTo(const NoChoiceCase& c, std::ostream* os) { *os << c.name; }

class NoChoice : public Terminal,
                 public testing::WithParamInterface<NoChoiceCase> {};

TEST_P(NoChoice, CreatesNothingAndEndsWithStatusZero) {
  WriteModels({"Alpha", "Beta"});
  Start();
  WaitForForm();
  std::string before = TreeListing(project_);
  tmux_->SendKeys(GetParam().keys);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, NoChoice,
    testing::Values(NoChoiceCase{"CtrlCAfterTicking",
                                 {"Space", "Tab", "Space", "C-c"}},
                    NoChoiceCase{"CtrlCOnTheButton", {"Space", "BTab", "C-c"}},
                    NoChoiceCase{"ConfirmWithNothingTicked", {"BTab", "Enter"}},
                    NoChoiceCase{"TickedAndUntickedAgain",
                                 {"Space", "Enter", "BTab", "Enter"}}),
    [](const testing::TestParamInfo<NoChoiceCase>& info) {
      return info.param.name;
    });

std::vector<std::string> ModelNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Model" + std::to_string(i));
  return names;
}

// 30 names on 24 rows: rows 1..22 hold the form, 11 elements at a time.
TEST_F(Terminal, LongListScrollsToKeepTheFocusVisible) {
  WriteModels(ModelNames(30));
  Start();
  WaitForForm();
  for (int step = 1; step <= 31; ++step) {
    SCOPED_TRACE(testing::Message() << "after " << step << " tabs");
    int focus = step % 31;
    std::string label =
        focus == 30 ? "Confirm" : "Model" + std::to_string(focus);
    int row = std::min(1 + 2 * focus, 22);  // the last visible row at most
    tmux_->SendKeys({"Tab"});
    std::string screen = tmux_->WaitForScreen(
        [&](const std::string& screen) {
          return ReversedRows(screen) == std::vector<int>{row} &&
                 tmux::Rows(Plain(screen))[row] == " " + label;
        },
        true);
    EXPECT_EQ(tmux::Rows(Plain(screen))[0], "");  // the margin stays blank
  }
  // Back from the first element: the button, then Model29 as the last row.
  tmux_->SendKeys({"BTab", "BTab"});
  std::vector<std::string> rows = {"", ""};
  for (int i = 19; i <= 29; ++i) {
    rows.push_back(" Model" + std::to_string(i));
    if (i < 29) rows.push_back("");
  }
  WaitFor(Rows(rows), {22});
}

TEST_F(Terminal, ResizeRedrawsWithTheFocusKept) {
  WriteModels(ModelNames(30));
  Start();
  WaitForForm();
  for (int i = 0; i < 11; ++i) tmux_->SendKeys({"Tab"});
  std::string screen = tmux_->WaitForScreen(
      [](const std::string& screen) {
        return ReversedRows(screen) == std::vector<int>{22};
      },
      true);
  EXPECT_EQ(tmux::Rows(Plain(screen))[22], " Model11");
  tmux_->Resize(80, 12);
  screen = tmux_->WaitForScreen(
      [](const std::string& screen) {
        return ReversedRows(screen) == std::vector<int>{10};
      },
      true);
  EXPECT_EQ(tmux::Rows(Plain(screen))[10], " Model11");
  EXPECT_EQ(tmux::Rows(Plain(screen))[2], " Model7");
}

// The listing of a hundred thousand names opens and reacts like a short one.
TEST_F(Terminal, HundredThousandNames) {
  WriteModels(ModelNames(100000));
  Start();
  WaitForForm();
  tmux_->SendKeys({"BTab"});
  std::string screen = tmux_->WaitForScreen(
      [](const std::string& screen) {
        return ReversedRows(screen) == std::vector<int>{22};
      },
      true);
  std::vector<std::string> rows = tmux::Rows(Plain(screen));
  EXPECT_EQ(rows[2], " Model99990");
  EXPECT_EQ(rows[20], " Model99999");
  EXPECT_EQ(rows[22], " Confirm");
  tmux_->SendKeys({"BTab", "Space"});
  screen = tmux_->WaitForScreen(
      [](const std::string& screen) {
        return tmux::Rows(Plain(screen)).size() > 22 &&
               tmux::Rows(Plain(screen))[22] == " Model99999 X";
      },
      true);
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{22});
  tmux_->SendKeys({"Escape"});
  screen = tmux_->WaitForScreen(
      [](const std::string& screen) {
        return ReversedRows(screen) == std::vector<int>{1};
      },
      true);
  EXPECT_EQ(tmux::Rows(Plain(screen))[1], " Model0");
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class EndingSignal : public Terminal,
                     public testing::WithParamInterface<SignalCase> {};

TEST_P(EndingSignal, RestoresTheTerminalThenEndsByIt) {
  const SignalCase& c = GetParam();
  WriteModels({"Alpha", "Beta"});
  Start();
  WaitForForm();
  std::string before = TreeListing(project_);
  tmux_->SendKeys({"Space"});
  WaitFor(Rows({"", " Alpha X", "", " Beta", "", " Confirm"}), {1});
  ASSERT_EQ(kill(VuegenPid(), c.signal), 0);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + c.signal);
  EXPECT_EQ(exit.err, "");
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Terminal, EndingSignal,
                         testing::Values(SignalCase{"Term", SIGTERM},
                                         SignalCase{"Hangup", SIGHUP},
                                         SignalCase{"Interrupt", SIGINT}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return info.param.name;
                         });

// Under nohup the terminal going away is a read failure, not a signal.
TEST_F(Terminal, LostTerminalIsAReadFailure) {
  WriteModels({"Alpha"});
  RunOptions options;
  options.ignoreHangup = true;
  Start(options);
  WaitForForm();
  std::string before = TreeListing(project_);
  tmux_->SendKeys({"Space", "Tab"});
  tmux_.reset();  // kills the server and closes the pane's terminal
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  EXPECT_EQ(
      exit.err.rfind("panic: cannot read the terminal: read /dev/tty: ", 0), 0u)
      << exit.err;
  EXPECT_EQ(TreeListing(project_), before);
}

TEST_F(Terminal, NoTerminalAtAllAborts) {
  WriteModels({"Alpha"});
  std::string before = TreeListing(project_);
  // Standard input from /dev/null and a session of its own: no /dev/tty.
  test_support::ProcessResult result = test_support::RunProgram(
      {test_support::VuegenBinary(), "../../models.go"}, src_, {"TERM=xterm"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("panic: cannot set up the terminal: open "
                             "/dev/tty: no such device or address\n",
                             0),
            0u)
      << result.err;
  EXPECT_EQ(TreeListing(project_), before);
}

struct TermCase {
  const char* name;
  std::string env;
  std::string message;  // after "panic: cannot set up the terminal: "
};

void PrintTo(const TermCase& c, std::ostream* os) { *os << c.name; }

class UnusableTerm : public Terminal,
                     public testing::WithParamInterface<TermCase> {};

TEST_P(UnusableTerm, AbortsAndLeavesTheTerminalAlone) {
  WriteModels({"Alpha"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env = GetParam().env;
  Start(options);
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  std::string expected =
      "panic: cannot set up the terminal: " + GetParam().message + "\n";
  EXPECT_EQ(exit.err.substr(0, expected.size()), expected);
  EXPECT_EQ(TreeListing(project_), before);
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, UnusableTerm,
    testing::Values(
        TermCase{"Unset", "-u TERM", "TERM is not set"},
        TermCase{"Empty", "TERM=", "TERM is not set"},
        TermCase{"Unknown", "TERM=no-such-terminal",
                 "terminal type \"no-such-terminal\" is not in the terminfo "
                 "database"},
        TermCase{"CannotMoveTheCursor", "TERM=dumb",
                 "terminal type \"dumb\" cannot move the cursor"}),
    [](const testing::TestParamInfo<TermCase>& info) {
      return info.param.name;
    });

}  // namespace
