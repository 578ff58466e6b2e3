#include "generation/gen.h"

namespace generation {

void Generate(const std::string&, const std::vector<entities::Field>&) {}

}  // namespace generation
