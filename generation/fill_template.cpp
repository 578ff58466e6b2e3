#include "generation/fill_template.h"

namespace generation {

std::string FillTemplate(std::string_view pattern,
                         std::initializer_list<std::string_view> values) {
  std::string text;
  const std::string_view* next = values.begin();
  for (;;) {
    size_t slot = pattern.find("%s");
    if (slot == std::string_view::npos || next == values.end()) break;
    text += pattern.substr(0, slot);
    text += *next++;
    pattern.remove_prefix(slot + 2);
  }
  text += pattern;
  return text;
}

}  // namespace generation
