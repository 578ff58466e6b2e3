#include "entities/metadata.h"

namespace entities {

Metadata NewMetadata(std::string_view) { return {}; }

}  // namespace entities
