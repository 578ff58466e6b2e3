#pragma once
// The full-screen selection form: one checkbox per struct name and a
// "Confirm" button, shown on the terminal until the developer confirms or
// quits.

#include <string>
#include <vector>

#include "cmd/terminal/ending_signals.h"
#include "utils/name_list.h"

namespace cmd {

/// Shows `structNames` as checkboxes and returns the ticked ones in listing
/// order after Confirm, or nothing after Ctrl-C. The names are the form's
/// while it is shown, and the caller's again when it returns (a failure
/// leaves them empty). The terminal is given back as it was on every way
/// out. Aborts when the terminal cannot be set up or read; after a signal
/// whose default ends the process (SIGINT, SIGTERM, SIGQUIT, SIGUSR1...),
/// the process ends by that signal, unless it was ignored from the start.
/// Such signals stay caught after the form, until `signals` (where their
/// dispositions before it are saved) goes away: EndIfSignalled ends the run by
/// one noted meanwhile.
std::vector<std::string> ShowSelectionForm(utils::NameList& structNames,
                                           SavedSignals& signals);

}  // namespace cmd
