// The real vuegen in a real terminal: tmux runs it from a project's
// frontend/src, keys go in as a developer would type them, and the screen,
// the exit status, the terminal modes and the generated tree come out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "terminal_fixture.h"
#include "test_support.h"
#include "tmux.h"
#include "utils/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace terminal_fixture;
using test_support::ReadFile;
using test_support::TreeListing;
using tmux::ShellQuote;

TEST_F(Terminal, SmallListLayout) {
  WriteModels({"User", "OrderItem", "用户", "Bad\xffName"});
  Start();
  std::string screen = WaitForForm();
  // Boxes stand one blank after "Bad\xffName"; the first box has the focus.
  EXPECT_EQ(Plain(screen), Rows({"", " User", "", " OrderItem", "", " 用户", "",
                                 " Bad\\xffName", "", " Confirm"}));
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{1});
  tmux_->SendKeys({"Space", "Tab", "Space", "Tab", "Space", "Tab", "Space"});
  WaitFor(Rows({"", " User        X", "", " OrderItem   X", "",
                " 用户        X", "", " Bad\\xffName X", "", " Confirm"}),
          {7});
  tmux_->SendKeys({"Tab"});
  WaitFor(Rows({"", " User        X", "", " OrderItem   X", "",
                " 用户        X", "", " Bad\\xffName X", "", " Confirm"}),
          {9});
}

struct HiddenCase {
  const char* name;
  std::string structName;
  std::string shown;  // in the form and in the message
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class NameWithHiddenBytes : public Terminal,
                            public testing::WithParamInterface<HiddenCase> {};

// The form shows the name as the messages do; the run goes on with the name
// itself: its block is found again (a name changed for the form would be
// "Failed to find struct"), and it is refused as no model name.
TEST_P(NameWithHiddenBytes, IsShownEscapedAndKeptAsItIs) {
  const HiddenCase& c = GetParam();
  WriteModels({c.structName, "Plain"});
  Start();
  WaitFor(Rows({"", " " + c.shown, "", " Plain", "", " Confirm"}), {1});
  tmux_->SendKeys({"Space"});
  std::string boxed = " " + c.shown + " X";
  WaitFor(Rows({"", boxed, "", " Plain", "", " Confirm"}), {1});
  tmux_->SendKeys({"BTab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 1);
  EXPECT_EQ(exit.err, "Invalid model name: " + c.shown + "\n");
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, NameWithHiddenBytes,
    testing::Values(HiddenCase{"RightToLeftOverride", "Left\u202ERight",
                               "Left\\xe2\\x80\\xaeRight"},
                    HiddenCase{"Nul", std::string("Nul\0Byte", 8),
                               "Nul\\x00Byte"}),
    [](const testing::TestParamInfo<HiddenCase>& instance) {
      return instance.param.name;
    });

TEST_F(Terminal, EmptyListShowsOnlyTheFocusedButton) {
  WriteModels({});
  Start();
  std::string screen = WaitForForm();
  EXPECT_EQ(Plain(screen), Rows({"", " Confirm"}));
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{1});
  // No key but Enter changes this form, so none can be awaited: whether
  // the Escape is read alone or with the Space as one Alt key, nothing
  // acts on it.
  tmux_->SendKeys({"Tab", "BTab", "Escape"});
  tmux_->SendKeys({"Space", "Enter"});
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
  SendKeys(c.keys);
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
    [](const testing::TestParamInfo<KeyRowCase>& instance) {
      return instance.param.name;
    });

// Escape sequences that the form does not act on, sent as raw bytes after
// two Tabs (the focus on Gamma, row 5) and followed by a Space: read as
// Escape and its bytes, any of them would move the focus to Alpha before
// the Space, or tick Gamma with a blank among them.
struct SequenceCase {
  const char* name;
  std::string env;    // for env(1): the terminal type
  std::string bytes;  // between the Tab and the Space
  std::string ticks;  // X or . for Alpha, Beta, Gamma after the Space
  int focusRow;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class EscapeSequence : public Terminal,
                       public testing::WithParamInterface<SequenceCase> {};

TEST_P(EscapeSequence, IsOneKey) {
  const SequenceCase& c = GetParam();
  WriteModels({"Alpha", "Beta", "Gamma"});
  RunOptions options;
  options.env = c.env;
  Start(options);
  WaitForForm();
  tmux_->SendBytes("\t\t" + c.bytes + " ");
  std::vector<std::string> rows = {""};
  const char* labels[] = {"Alpha", "Beta", "Gamma"};
  for (int i = 0; i < 3; ++i) {
    std::string row = std::string(" ") + labels[i];
    if (c.ticks[i] == 'X') row += std::string(6 - row.size() + 1, ' ') + "X";
    rows.push_back(row);
    rows.push_back("");
  }
  rows.push_back(" Confirm");
  WaitFor(Rows(rows), {c.focusRow});
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, EscapeSequence,
    testing::Values(
        // No back-tab key in these entries.
        SequenceCase{"BackTabUnderVt100", "TERM=vt100", "\x1b[Z", ".X.", 3},
        SequenceCase{"BackTabUnderLinux", "TERM=linux", "\x1b[Z", ".X.", 3},
        SequenceCase{"BackTabUnderXterm", "TERM=xterm", "\x1b[Z", ".X.", 3},
        SequenceCase{"AltA", "",
                     "\x1b"
                     "a",
                     "..X", 5},
        SequenceCase{"AltSpace", "", "\x1b ", "..X", 5},
        SequenceCase{"AltEnter", "", "\x1b\r", "..X", 5},
        SequenceCase{"AltTab", "TERM=vt100", "\x1b\t", "..X", 5},
        SequenceCase{"UnknownTildeKey", "", "\x1b[99~", "..X", 5},
        SequenceCase{"ModifyOtherKeysCtrlTab", "", "\x1b[27;5;9~", "..X", 5},
        SequenceCase{"ModifiedBackTab", "", "\x1b[1;5Z", "..X", 5},
        SequenceCase{"UnknownSs3Key", "TERM=vt100", "\x1bOz", "..X", 5},
        SequenceCase{"AltUnderVt100", "TERM=vt100",
                     "\x1b"
                     "a",
                     "..X", 5},
        // An old mouse report, button 1 at column 1, row 1: a blank and two
        // bytes. tmux's own entry names ESC [ M as the mouse key; xterm's
        // names another, so there it comes as bytes.
        SequenceCase{"MouseReport", "", "\x1b[M !!", "..X", 5},
        SequenceCase{"MouseReportUnderXterm", "TERM=xterm", "\x1b[M !!", "..X",
                     5}),
    [](const testing::TestParamInfo<SequenceCase>& instance) {
      return instance.param.name;
    });

// A lone Escape acts once the set delay has passed, not ncurses' default of
// a second: the quickest of three tries stays well below that.
TEST_F(Terminal, EscapeActsAfterTheSetDelay) {
  WriteModels({"Alpha", "Beta", "Gamma"});
  Start();
  WaitForForm();
  auto quickest = std::chrono::steady_clock::duration::max();
  for (int attempt = 0; attempt < 3; ++attempt) {
    tmux_->SendKeys({"Tab", "Tab"});
    tmux_->WaitForScreen(
        [](const std::string& screen) {
          return ReversedRows(screen) == std::vector<int>{5};
        },
        true);
    auto sent = std::chrono::steady_clock::now();
    SendKeys({"Escape"});
    quickest = std::min(quickest, std::chrono::steady_clock::now() - sent);
  }
  EXPECT_LT(quickest, std::chrono::milliseconds(500));
}

// Which cells of each row have a colour of their own, as '#', the others
// (in the terminal's default colours) as '.', `width` cells a row; from a
// capture with the SGR escapes, which cuts default blanks off row ends.
std::vector<std::string> ColouredCells(const std::string& cells, int width) {
  std::vector<std::string> picture;
  bool foreground = false, background = false;
  for (const std::string& line : tmux::Rows(cells)) {
    std::string row;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 2, "\x1b[") == 0) {
        size_t end = line.find('m', i);
        std::stringstream params(line.substr(i + 2, end - i - 2));
        std::string param;
        bool any = false;
        while (std::getline(params, param, ';')) {
          any = true;
          int code = param.empty() ? 0 : std::stoi(param);
          if (code == 0) foreground = background = false;
          if ((code >= 30 && code <= 38) || (code >= 90 && code <= 97))
            foreground = true;
          if (code == 39) foreground = false;
          if ((code >= 40 && code <= 48) || (code >= 100 && code <= 107))
            background = true;
          if (code == 49) background = false;
          if (code == 38 || code == 48) break;  // the colour's own numbers
        }
        if (!any) foreground = background = false;
        i = end;
        continue;
      }
      // A UTF-8 character's continuation bytes share its cell.
      if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
      row += foreground || background ? '#' : '.';
    }
    row.resize(width, '.');
    picture.push_back(row);
  }
  return picture;
}

// Only the boxes and the button have colours; labels, margins and empty
// rows keep the terminal's own.
TEST_F(Terminal, ColoursOnlyOnTheBoxesAndTheButton) {
  WriteModels({"Alpha", "Beta"});
  RunOptions options;
  options.width = 12;
  options.height = 7;
  Start(options);
  WaitForForm();
  EXPECT_EQ(ColouredCells(tmux_->ScreenCells(), 12),
            (std::vector<std::string>{
                "............", ".......#....", "............", ".......#....",
                "............", ".#######....", "............"}));
}

TEST_F(Terminal, CursorHiddenWhileTheFormIsShown) {
  WriteModels({"Alpha"});
  Start();
  WaitForForm();
  EXPECT_EQ(tmux_->Format("#{cursor_flag}"), "0");
  tmux_->SendKeys({"C-c"});
  WaitForExit();
  ExpectTerminalRestored();
  EXPECT_EQ(tmux_->Format("#{cursor_flag}"), "1");
}

// The button keeps the right margin too: on a narrow screen its label is
// cut one cell before the edge.
TEST_F(Terminal, ConfirmKeepsTheRightMargin) {
  WriteModels({});
  Start();
  WaitForForm();
  const std::pair<int, std::string> cases[] = {
      {9, " Confirm"}, {8, " Confir"}, {4, " Co"}, {2, ""}};
  for (const auto& [width, row] : cases) {
    SCOPED_TRACE(testing::Message() << width << " columns");
    tmux_->Resize(width, 5);
    tmux_->WaitForScreen([&](const std::string& screen) {
      std::vector<std::string> rows = tmux::Rows(Plain(screen));
      return (rows.size() > 1 ? rows[1] : "") == row;
    });
  }
}

// Ticked Gamma, then Alpha; Gamma's folder exists already, so its mkdir
// fails. Alpha is generated only when the names come in listing order.
TEST_F(Terminal, TicksComeBackInListingOrder) {
  WriteModels({"Alpha", "Beta", "Gamma"});
  test_support::MakeDirs(src_ + "/gamma");
  Start();
  WaitForForm();
  SendKeys({"BTab", "BTab", "Space", "Escape", "Space", "BTab", "Enter"});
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
    [](const testing::TestParamInfo<NoChoiceCase>& instance) {
      return instance.param.name;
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
        [&](const std::string& shown) {
          return ReversedRows(shown) == std::vector<int>{row} &&
                 tmux::Rows(Plain(shown))[row] == " " + label;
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
      [](const std::string& shown) {
        return ReversedRows(shown) == std::vector<int>{22};
      },
      true);
  EXPECT_EQ(tmux::Rows(Plain(screen))[22], " Model11");
  tmux_->Resize(80, 12);
  screen = tmux_->WaitForScreen(
      [](const std::string& shown) {
        return ReversedRows(shown) == std::vector<int>{10};
      },
      true);
  EXPECT_EQ(tmux::Rows(Plain(screen))[10], " Model11");
  EXPECT_EQ(tmux::Rows(Plain(screen))[2], " Model7");
}

// Narrows the pane, so the form draws every label cut short, then widens it
// again, so the form draws every row afresh, and waits for that screen to
// be `expected`.
void ExpectWholeRedrawShows(tmux::Session& pane, const std::string& expected) {
  pane.Resize(8, 24);
  pane.WaitForScreen(
      "the labels cut short on 8 columns",
      [](const std::string& shown) {
        return shown.find("Mode") != std::string::npos &&
               shown.find("Model") == std::string::npos;
      },
      true);
  pane.Resize(80, 24);
  pane.WaitForScreen(
      "the whole form drawn again as\n" + expected,
      [&](const std::string& shown) { return shown == expected; }, true);
}

// A key drawn alone changes only the cells it changes, and keys that come
// in one write are drawn once; either way the screen they leave is the one
// drawing the whole form leaves, every cell and colour of it, through ticks,
// unticks, scrolling down, the wrap to Confirm, back to the top and moves
// there.
TEST_F(Terminal, KeysOneByOneAndTogetherLeaveTheWholeFormsScreen) {
  WriteModels(ModelNames(30));
  std::vector<std::string> keys = {"Space", "Tab", "Tab", "Space"};
  for (int i = 0; i < 13; ++i) keys.push_back("Tab");
  keys.insert(keys.end(), {"Enter", "BTab", "Space", "BTab", "Space", "Tab"});
  for (int i = 0; i < 14; ++i) keys.push_back("BTab");
  keys.insert(keys.end(), {"BTab", "BTab", "Space", "Tab", "Tab", "Enter"});
  keys.insert(keys.end(), {"Tab", "Tab", "Space", "BTab"});
  Start();
  std::string oneByOne = WaitForForm();
  for (const std::string& key : keys) {
    tmux_->SendKeys({key});
    oneByOne = WaitForChange(oneByOne, {key});
  }
  ExpectWholeRedrawShows(*tmux_, oneByOne);
  tmux_.reset();
  Start();
  WaitForForm();
  tmux_->SendKeys(keys);
  tmux_->WaitForScreen(
      "the screen of the keys one by one:\n" + oneByOne,
      [&](const std::string& screen) { return screen == oneByOne; }, true);
}

// The listing of a hundred thousand names opens and reacts like a short one.
TEST_F(Terminal, HundredThousandNames) {
  WriteModels(ModelNames(100000));
  Start();
  WaitForForm();
  tmux_->SendKeys({"BTab"});
  std::string screen = tmux_->WaitForScreen(
      [](const std::string& shown) {
        return ReversedRows(shown) == std::vector<int>{22};
      },
      true);
  std::vector<std::string> rows = tmux::Rows(Plain(screen));
  EXPECT_EQ(rows[2], " Model99990");
  EXPECT_EQ(rows[20], " Model99999");
  EXPECT_EQ(rows[22], " Confirm");
  tmux_->SendKeys({"BTab", "Space"});
  screen = tmux_->WaitForScreen(
      [](const std::string& shown) {
        return tmux::Rows(Plain(shown)).size() > 22 &&
               tmux::Rows(Plain(shown))[22] == " Model99999 X";
      },
      true);
  EXPECT_EQ(ReversedRows(screen), std::vector<int>{22});
  tmux_->SendKeys({"Escape"});
  screen = tmux_->WaitForScreen(
      [](const std::string& shown) {
        return ReversedRows(shown) == std::vector<int>{1};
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

// Every signal whose default ends the process; SIGXFSZ is left out, as the
// run ignores it. The POSIX fallbacks catch POSIX's signals only.
std::vector<SignalCase> EndingSignalCases() {
  std::vector<SignalCase> cases = {{"Term", SIGTERM},
                                   {"Hangup", SIGHUP},
                                   {"Interrupt", SIGINT},
                                   {"Quit", SIGQUIT},
                                   {"User1", SIGUSR1},
                                   {"User2", SIGUSR2},
                                   {"Alarm", SIGALRM},
                                   {"BrokenPipe", SIGPIPE},
                                   {"Abort", SIGABRT},
                                   {"CpuLimit", SIGXCPU},
                                   {"VirtualAlarm", SIGVTALRM},
                                   {"Profiling", SIGPROF},
                                   // Sent by kill, not raised by a fault.
                                   {"Segfault", SIGSEGV},
                                   {"BusError", SIGBUS},
                                   {"FloatingPoint", SIGFPE},
                                   {"Illegal", SIGILL},
                                   {"Trap", SIGTRAP},
                                   {"BadSystemCall", SIGSYS}};
#if VUEGEN_LINUX_CALLS
  cases.insert(cases.end(), {{"Io", SIGIO},
                             {"Power", SIGPWR},
                             {"StackFault", SIGSTKFLT},
                             {"FirstRealTime", SIGRTMIN},
                             {"LastRealTime", SIGRTMAX}});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, EndingSignal, testing::ValuesIn(EndingSignalCases()),
    [](const testing::TestParamInfo<SignalCase>& instance) {
      return instance.param.name;
    });

// A signal the shell ignores before the start, as nohup does, stays ignored
// while the form is shown: the form takes keys after it as before.
struct IgnoredCase {
  const char* name;
  const char* shellName;
  int signal;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class IgnoredSignal : public Terminal,
                      public testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredSignal, StaysIgnored) {
  const IgnoredCase& c = GetParam();
  WriteModels({"Alpha", "Beta"});
  RunOptions options;
  options.ignore = c.shellName;
  Start(options);
  WaitForForm();
  std::string before = TreeListing(project_);
  ASSERT_EQ(kill(VuegenPid(), c.signal), 0);
  tmux_->SendKeys({"Space"});
  WaitFor(Rows({"", " Alpha X", "", " Beta", "", " Confirm"}), {1});
  tmux_->SendKeys({"BTab", "Enter"});
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.err, "");
  EXPECT_TRUE(Generated("alpha/AlphaScheme.vue"));
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, IgnoredSignal,
    testing::Values(IgnoredCase{"Hangup", "HUP", SIGHUP},
                    IgnoredCase{"Interrupt", "INT", SIGINT},
                    IgnoredCase{"Term", "TERM", SIGTERM},
                    IgnoredCase{"Quit", "QUIT", SIGQUIT},
                    IgnoredCase{"User1", "USR1", SIGUSR1}),
    [](const testing::TestParamInfo<IgnoredCase>& instance) {
      return instance.param.name;
    });

// Under nohup the terminal going away is a read failure, not a signal.
TEST_F(Terminal, LostTerminalIsAReadFailure) {
  WriteModels({"Alpha"});
  RunOptions options;
  options.ignore = "HUP";
  Start(options);
  WaitForForm();
  std::string before = TreeListing(project_);
  tmux_->SendKeys({"Space", "Tab"});
  tmux_->CloseTerminal();
  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 2);
  EXPECT_EQ(
      exit.err.rfind("panic: cannot read the terminal: read /dev/tty: ", 0), 0u)
      << exit.err;
  EXPECT_EQ(TreeListing(project_), before);
}

// A frame's line as a person reads it: a qualified name and nothing else,
// once the brackets that belong to names (template arguments, lambdas, the
// anonymous namespace) are taken out.
bool IsPlainName(const std::string& line) {
  if (line == "?") return true;
  std::string outside;
  int depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 21, "(anonymous namespace)") == 0) {
      i += 20;
      continue;
    }
    if (line.compare(i, 10, "operator()") == 0 ||
        line.compare(i, 10, "operator[]") == 0) {
      outside += "operator";
      i += 9;
      continue;
    }
    char c = line[i];
    if (c == '<' || c == '{') ++depth;
    if (depth == 0) outside += c;
    if ((c == '>' || c == '}') && depth > 0) --depth;
  }
  return !outside.empty() &&
         outside.find_first_of("()[]+ /\t") == std::string::npos &&
         outside.find("0x") == std::string::npos;
}

// The abort's trace: the calls that led to it, from the terminal's set-up
// out to main, one name a line, and nothing from the C library below main.
TEST_F(Terminal, NoTerminalAtAllAborts) {
  WriteModels({"Alpha"});
  std::string before = TreeListing(project_);
  // Standard input from /dev/null and a session of its own: no /dev/tty.
  test_support::ProcessResult result = test_support::RunProgram(
      {test_support::VuegenBinary(), "../../models.go"}, src_, {"TERM=xterm"});
  EXPECT_EQ(result.status, 2);
  const std::string head =
      "panic: cannot set up the terminal: open /dev/tty: no such device or "
      "address\n\ncall trace:\n";
  ASSERT_EQ(result.err.substr(0, head.size()), head) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  std::vector<std::string> trace = tmux::Rows(result.err.substr(head.size()));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "main") << result.err;
  for (const std::string& line : trace) EXPECT_TRUE(IsPlainName(line)) << line;
  auto setUp = std::find(trace.begin(), trace.end(),
                         "cmd::TerminalSession::TerminalSession");
  EXPECT_NE(setUp, trace.end()) << result.err;
  EXPECT_NE(std::find(setUp, trace.end(), "cmd::Run"), trace.end())
      << result.err;
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "utils::Abort"), trace.end())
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
        TermCase{"Empty", "TERM=", "TERM is empty"},
        TermCase{"Unknown", "TERM=no-such-terminal",
                 "terminal type \"no-such-terminal\" is not in the terminfo "
                 "database"},
        TermCase{"CannotMoveTheCursor", "TERM=dumb",
                 "terminal type \"dumb\" cannot move the cursor"},
        // A control byte in the type cannot drive the terminal it is shown on.
        TermCase{"ControlBytesInTheType", "'TERM=bad\x1b[2J'",
                 "terminal type \"bad\\x1b[2J\" is not in the terminfo "
                 "database"},
        // Longer than terminfo looks up: not taken for a missing database.
        TermCase{"LongerThanTerminfoNames",
                 "TERM=xterm" + std::string(600, 'x'),
                 "terminal type \"xterm" + std::string(600, 'x') +
                     "\" is not in the terminfo database"}),
    [](const testing::TestParamInfo<TermCase>& instance) {
      return instance.param.name;
    });

}  // namespace
