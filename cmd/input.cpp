#include "cmd/input.h"

#include "utils/failure.h"
#include "utils/get_structs_list.h"

namespace cmd {

// Placeholder until the selection form lands: lists and chooses nothing.
Selection SelectionInput(int argc, char** argv) {
  if (argc < 2) utils::Fatal("Please provide path to models.go");
  Selection selection;
  selection.path = argv[1];
  utils::GetStructList(selection.path);
  return selection;
}

}  // namespace cmd
