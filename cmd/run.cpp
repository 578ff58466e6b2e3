#include "cmd/run.h"

#include "cmd/input.h"
#include "cmd/terminal/ending_signals.h"
#include "generation/gen.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/get_struct_fields.h"
#include "utils/models_copy.h"

namespace cmd {

void Run(int argc, char** argv) {
  Selection selection = SelectionInput(argc, argv);
  const utils::ModelsListing& listing = selection.listing;
  std::optional<utils::FirstDeclarations> listed;  // made for the first scan
  // Found at the first model: the working directory does not change.
  std::optional<std::string> root;
  for (const std::string& name : selection.names) {
    utils::ModelsToScan models = utils::ReopenModelsToScan(
        selection.path, listing.copy, listing.identity);
    if (!models.file) utils::Fatal("Failed to open file: " + models.failure);
    std::vector<entities::Field> fields;
    if (models.asListed) {
      if (!listed)
        listed = utils::IndexFirstDeclarations(listing.structs.names,
                                               listing.structs.places);
      fields = utils::GetStructFields(*models.file, name, *listed);
    } else {
      fields = utils::GetStructFields(*models.file, name);
    }
    models.file.reset();  // nothing reads the handle after its scan
    if (!root) root = utils::FindFrontendPath();
    HeldSignals held;  // over all of Generate, so no folder is left half made
    generation::Generate(*root, name, fields);
  }
}

}  // namespace cmd
