/*
 * Fills the slots in one left-to-right pass over a shrinking view of the pattern, so an inserted
 * value is never searched for slots.
 */
#include "generation/fill_template.h"

namespace generation::detail {

std::string FillSlots(std::string_view pattern,
                      std::initializer_list<std::string_view> values) {
  std::string text;
  for (std::string_view value : values) {
    size_t slot = pattern.find("%s");
    text += pattern.substr(0, slot);
    text += value;
    pattern.remove_prefix(slot + 2);
  }
  text += pattern;
  return text;
}

}  // namespace generation::detail
