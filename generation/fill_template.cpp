/*
 * Copies a template's text up to its next slot, then steps past the slot.
 */
#include "generation/fill_template.h"

namespace generation::detail {

void AppendUpToSlot(std::string& out, std::string_view& pattern) {
  size_t slot = pattern.find("%s");
  out += pattern.substr(0, slot);
  pattern.remove_prefix(slot + 2);
}

}  // namespace generation::detail
