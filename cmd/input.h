#pragma once
// The argument test, the struct listing and the selection form.

#include <optional>
#include <string>
#include <vector>

#include "cmd/terminal/ending_signals.h"
#include "utils/reader/models_file.h"

namespace cmd {

struct Selection {
  std::vector<std::string> names;  // ticked struct names, in listing order
  utils::ModelsFile models;        // what the form showed and where it stands
};

/// Tests the argument vector, lists the models file's structs and shows the
/// selection form (ShowSelectionForm, with `signals`). Ends the run on every
/// failure. A lone --help, -h or --version is answered on standard output
/// and chooses nothing.
Selection SelectionInput(int argc, char** argv, SavedSignals& signals);

}  // namespace cmd
