/*
 * Turns the command line into chosen struct names; the count test comes first because argv[1] is
 * read later, and the listing must exist before the form.
 */
#include "cmd/input.h"

#include "cmd/options.h"
#include "cmd/selection_form.h"
#include "utils/failure.h"
#include "utils/reader/get_structs_list.h"

namespace cmd {

Selection SelectionInput(int argc, char** argv, SavedSignals& signals) {
  if (argc < 2) utils::Fatal("Please provide path to models.go");
  if (AnswerOption(argc, argv)) return {};  // nothing chosen: status 0
  Selection selection;
  selection.models = utils::GetStructList(argv[1]);
  selection.names = ShowSelectionForm(selection.models.listing.names, signals);
  return selection;
}

}  // namespace cmd
