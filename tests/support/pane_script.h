#pragma once
// The shell script an end-to-end test's tmux pane runs: vuegen started from
// a project's frontend/src, its stderr and exit status left as files for the
// test to read.

#include <string>

namespace pane_script {

struct PaneScript {
  std::string src;      // the folder vuegen runs in
  std::string records;  // run.sh and what the run leaves there (see below)
  std::string prelude;  // shell lines run in `src` before vuegen
  // vuegen and its arguments as shell words, with the words that run it
  // (env, setpriv) in front and redirections (< /dev/null) after. An inner
  // sh sends its stderr to records/stderr and becomes the command, so the
  // script's shell's notices of signals stay out of that file.
  std::string command;
  // `command` is shell text of its own (a pipeline, a list), run by the
  // script's shell with "2> records/stderr" after it.
  bool commandIsShellText = false;
  bool recordPid = false;  // vuegen's pid in records/pid (not with shell text)
  // The terminal's modes before and after vuegen (`stty -g` into
  // records/stty.before and records/stty.after), the lines "shell line
  // before the form" and "vuegen exited with <status>" on the screen, and
  // the pane kept, reading the terminal, after the status file is written.
  bool terminalRecords = false;
  std::string shell = "sh";  // the script's shell
};

/// Writes the script to records/run.sh and returns the command that runs
/// it, for tmux::Session. The script ends with vuegen's exit status and a
/// line break in records/status, which appears whole (it is renamed there
/// from records/status.part).
std::string WritePaneScript(const PaneScript& script);

}  // namespace pane_script
