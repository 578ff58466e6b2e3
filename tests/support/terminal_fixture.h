#pragma once
// The real vuegen in a real terminal: a tmux pane runs it from a project's
// frontend/src between two records of the terminal's modes, and the screen
// (with its attributes), the exit status, the stderr and the tree come out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pane_script.h"
#include "test_support.h"
#include "tmux.h"

namespace terminal_fixture {

using test_support::ReadFile;
using tmux::ShellQuote;

// Screens are captured with -e: rows carry SGR escapes of the attributes.
inline bool ParamsHaveReverse(const std::string& params) {
  std::stringstream list(params);
  std::string param;
  while (std::getline(list, param, ';'))
    if (param == "7") return true;
  return false;
}

// The rows with a cell switched to reverse video.
inline std::vector<int> ReversedRows(const std::string& screen) {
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
inline std::string Plain(const std::string& screen) {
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
inline std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

inline std::string ModelsFile(const std::vector<std::string>& names) {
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
  std::string ignore;  // signal names the shell ignores first, as nohup does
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
    names_ = names;
    namesKnown_ = true;
  }

  // Starts vuegen ../../models.go in the pane, between two records of the
  // terminal's modes, and keeps the pane alive after it ends, with the
  // cursor as vuegen left it, until the terminal goes: a reader of the
  // terminal meets its end whatever signals the script ignores.
  void Start(const RunOptions& options = {}) {
    pane_script::PaneScript script;
    script.src = src_;
    script.records = run_;
    if (!options.ignore.empty())
      script.prelude += "trap '' " + options.ignore + "\n";
    script.prelude += "ulimit -c 0\n";  // no core file in the project
    // Labels are UTF-8 whatever locale the tests were started in.
    script.prelude += "export LC_ALL=C.UTF-8\n";
    if (!options.env.empty()) script.command += "env " + options.env + " ";
    script.command +=
        ShellQuote(test_support::VuegenBinary()) + " ../../models.go";
    if (options.stdinFromNull) script.command += " < /dev/null";
    script.recordPid = true;
    script.terminalRecords = true;
    tmux_ = std::make_unique<tmux::Session>(
        run_, pane_script::WritePaneScript(script), options.width,
        options.height);
    width_ = options.width;
    height_ = options.height;
  }

  // Keys in one write, except that each Escape gets the Escape delay to
  // itself: a key right behind it would make the two one Alt-modified key.
  // So the keys before an Escape are sent first and awaited, then the
  // Escape alone, whose effect, the focus moving to row 1, is awaited
  // before the keys after it. Both waits need something to see: the keys
  // before an Escape must change the screen, and the focus must not be on
  // row 1 already when the Escape goes; the test fails otherwise.
  void SendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> chunk;
    for (const std::string& key : keys) {
      if (key != "Escape") {
        chunk.push_back(key);
        continue;
      }
      std::string before = tmux_->Screen(true);
      if (!chunk.empty()) {
        tmux_->SendKeys(chunk);
        before = WaitForChange(before, chunk);
        chunk.clear();
      }
      if (ReversedRows(before) == std::vector<int>{1})
        ADD_FAILURE() << "an Escape sent with the focus on row 1 already "
                         "cannot be seen to act; the screen shows:\n"
                      << before;
      tmux_->SendKeys({"Escape"});
      tmux_->WaitForScreen(
          "the focus on row 1 after the Escape",
          [](const std::string& screen) {
            return ReversedRows(screen) == std::vector<int>{1};
          },
          true);
    }
    if (!chunk.empty()) tmux_->SendKeys(chunk);
  }

  // Polls for a screen other than `before`, the effect of `keys`.
  std::string WaitForChange(const std::string& before,
                            const std::vector<std::string>& keys) {
    std::string sent;
    for (const std::string& key : keys) sent += " " + key;
    return tmux_->WaitForScreen(
        "a change after the keys" + sent,
        [&](const std::string& screen) { return screen != before; }, true,
        changeLimit_);
  }

  // How long SendKeys waits for the keys before an Escape to show.
  std::chrono::milliseconds changeLimit_ = std::chrono::seconds(10);

  // Every form starts with element 0, on row 1, focused.
  std::string WaitForForm() {
    return tmux_->WaitForScreen(
        "the whole form with the focus on row 1",
        [&](const std::string& screen) { return FormIsWhole(screen); }, true);
  }

  // Whether `screen` shows the first screen of the form whole: the focus on
  // row 1 and, from there down, an element every other row, up to Confirm
  // or the last row the form has. The form is drawn from the top down, so
  // the screen of one half drawn has rows missing at the bottom, or the
  // last one cut short: a label whose text is known (the name, where it is
  // printable ASCII and fits) must show in full, as must Confirm. Without
  // the names (models written otherwise) any number of elements will do.
  bool FormIsWhole(const std::string& screen) const {
    if (ReversedRows(screen) != std::vector<int>{1}) return false;
    std::vector<std::string> rows = tmux::Rows(Plain(screen));
    if (rows.size() < 2 || rows.size() % 2 != 0) return false;
    for (size_t row = 0; row < rows.size(); ++row)
      if (rows[row].empty() != (row % 2 == 0)) return false;
    size_t elements = rows.size() / 2;
    size_t fit = height_ >= 3 ? static_cast<size_t>(height_ - 3) / 2 + 1 : 0;
    bool confirmLast = rows.back() == " Confirm";
    if (!namesKnown_) return confirmLast || elements == fit;
    if (elements != std::min(names_.size() + 1, fit)) return false;
    if (elements == names_.size() + 1 && !confirmLast) return false;
    for (size_t i = 0; i < elements && i < names_.size(); ++i) {
      const std::string& name = names_[i];
      bool printable = std::all_of(name.begin(), name.end(),
                                   [](char c) { return c >= ' ' && c <= '~'; });
      bool fits = static_cast<int>(name.size()) <= width_ - 4;
      if (printable && fits && rows[2 * i + 1] != " " + name) return false;
    }
    return true;
  }

  std::string WaitFor(const std::string& plain,
                      const std::vector<int>& reversed) {
    std::string rows;
    for (int row : reversed) rows += " " + std::to_string(row);
    return tmux_->WaitForScreen(
        "the text\n" + plain + "with reverse video on the rows" + rows,
        [&](const std::string& screen) {
          return Plain(screen) == plain && ReversedRows(screen) == reversed;
        },
        true);
  }

  Exit WaitForExit() {
    Exit exit;
    if (!tmux::WaitForFile(run_ + "/status")) {
      ADD_FAILURE() << "vuegen did not end (no " << run_
                    << "/status within 10 s); the screen shows:\n"
                    << tmux_->Screen();
      return exit;
    }
    exit.status = std::stoi(ReadFile(run_ + "/status"));
    exit.err = ReadFile(run_ + "/stderr");
    return exit;
  }

  // Ends the test by an exception when no pid comes: a pid made up here
  // would have a signal sent to some other process.
  pid_t VuegenPid() {
    if (!tmux::WaitForFile(run_ + "/pid"))
      throw std::runtime_error("vuegen's pid did not appear in " + run_ +
                               "/pid within 10 s");
    return std::stoi(ReadFile(run_ + "/pid"));
  }

  // After vuegen: the modes as before and the shell's lines back in place.
  void ExpectTerminalRestored() {
    EXPECT_EQ(ReadFile(run_ + "/stty.after"), ReadFile(run_ + "/stty.before"));
    std::string screen = tmux_->WaitForScreen(
        "the shell's line after vuegen", [](const std::string& shown) {
          return shown.find("vuegen exited") != std::string::npos;
        });
    EXPECT_EQ(screen.find("shell line before the form\n"), 0u) << screen;
    EXPECT_EQ(screen.find("Confirm"), std::string::npos) << screen;
  }

  bool Generated(const std::string& folder) const {
    return std::filesystem::exists(src_ + "/" + folder);
  }

  test_support::TempDir dir_;
  std::string project_ = dir_ / "project";
  std::string src_ = project_ + "/frontend/src";
  std::string run_ = dir_ / "run";  // socket, script and records
  std::unique_ptr<tmux::Session> tmux_;
  std::vector<std::string> names_;  // as WriteModels wrote them
  bool namesKnown_ = false;
  int width_ = 80, height_ = 24;  // the terminal's, as Start made it
};
}  // namespace terminal_fixture
