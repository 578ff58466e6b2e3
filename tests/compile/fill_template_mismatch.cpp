// Must not compile: one value for a template of two slots.
#include "generation/fill_template.h"

std::string OneValueForTwoSlots() {
  return generation::FillTemplate("%s and %s", "only");
}
