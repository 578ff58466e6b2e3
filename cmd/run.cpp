#include "cmd/run.h"

#include "cmd/held_signals.h"
#include "cmd/input.h"
#include "generation/gen.h"
#include "utils/failure.h"
#include "utils/get_struct_fields.h"
#include "utils/models_copy.h"

namespace cmd {

void Run(int argc, char** argv) {
  Selection selection = SelectionInput(argc, argv);
  for (const std::string& name : selection.names) {
    int errnum = 0;
    std::optional<utils::OpenFile> file =
        utils::ReopenModels(selection.path, selection.copy, &errnum);
    if (!file)
      utils::Fatal("Failed to open file: " +
                   utils::SystemErrorText("open", selection.path, errnum));
    std::vector<entities::Field> fields = utils::GetStructFields(*file, name);
    file.reset();      // nothing reads the handle after its scan
    HeldSignals held;  // over all of Generate, so no folder is left half made
    generation::Generate(name, fields);
  }
}

}  // namespace cmd
