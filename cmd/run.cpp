#include "cmd/run.h"

#include "cmd/input.h"
#include "cmd/terminal/ending_signals.h"
#include "generation/gen.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/reader/get_struct_fields.h"

namespace cmd {

void Run(int argc, char** argv) {
  Selection selection = SelectionInput(argc, argv);
  // Found at the first model: the working directory does not change.
  std::optional<std::string> root;
  for (const std::string& name : selection.names) {
    // The models file is closed again before anything is written.
    std::vector<entities::Field> fields =
        utils::GetStructFields(selection.models, name);
    if (!root) root = utils::FindFrontendPath();
    HeldSignals held;  // over all of Generate, so no folder is left half made
    generation::Generate(*root, name, fields);
  }
}

}  // namespace cmd
