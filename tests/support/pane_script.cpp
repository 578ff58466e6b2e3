/*
 * Assembles the shell text in running order: the folder, the prelude, the command in one of three
 * forms, its exit code. The status file comes last of the records, so whoever waits for it finds
 * the others complete.
 */
#include "pane_script.h"

#include "test_support.h"
#include "tmux.h"

namespace pane_script {

std::string WritePaneScript(const PaneScript& script) {
  auto record = [&](const std::string& name) {
    return tmux::ShellQuote(script.records + "/" + name);
  };
  std::string text = "cd " + tmux::ShellQuote(script.src) + " || exit 1\n";
  // Goes in as is: a non-empty prelude must end with its own line break.
  text += script.prelude;
  if (script.terminalRecords) {
    text += "stty -g > " + record("stty.before") + "\n";
    text += "echo shell line before the form\n";
  }
  if (script.commandIsShellText) {
    text += script.command + " 2> " + record("stderr") + "\n";
  } else if (script.recordPid) {
    // $0 is the pid file and $1 the stderr file, which shift drops from "$@"; exec keeps the pid
    // just written.
    text += "sh -c 'echo $$ > \"$0\"; exec 2> \"$1\"; shift; exec \"$@\"' " +
            record("pid") + " " + record("stderr") + " " + script.command +
            "\n";
  } else {
    text += "sh -c 'exec 2> \"$0\"; exec \"$@\"' " + record("stderr") + " " +
            script.command + "\n";
  }
  // Saved at once, as the next command overwrites $?.
  text += "code=$?\n";
  if (script.terminalRecords) {
    text += "stty -g > " + record("stty.after") + "\n";
    text += "echo vuegen exited with $code\n";
  }
  text += "echo $code > " + record("status.part") + " && mv " +
          record("status.part") + " " + record("status") + "\n";
  // Whatever signals the script ignores, a reader of the terminal meets its
  // end when the terminal goes.
  if (script.terminalRecords) text += "exec cat > /dev/null\n";
  test_support::WriteFile(script.records + "/run.sh", text);
  return script.shell + " " + record("run.sh");
}

}  // namespace pane_script
