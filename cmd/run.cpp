#include "cmd/run.h"

#include "cmd/input.h"
#include "cmd/terminal/ending_signals.h"
#include "generation/gen.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/reader/get_struct_fields.h"

namespace cmd {

void Run(int argc, char** argv) {
  {
    // The ending signals are caught from the form on, so that one sent
    // while a model is written takes effect after it, not half way.
    SavedSignals signals;
    Selection selection = SelectionInput(argc, argv, signals);
    // Found at the first model: the working directory does not change.
    std::optional<std::string> root;
    for (const std::string& name : selection.names) {
      // The models file is closed again before anything is written.
      std::vector<entities::Field> fields =
          utils::GetStructFields(selection.models, name);
      if (!root) root = utils::FindFrontendPath();
      EndIfSignalled();
      generation::Generate(*root, name, fields);
    }
  }
  EndIfSignalled();  // one noted until the dispositions were back
}

}  // namespace cmd
