#pragma once
// One entry of a field's ui tag: `hidden`, `label=Full name`, `field=[a;b]`.

#include <string>
#include <string_view>
#include <vector>

namespace entities {

struct Metadata {
  std::string Name;                 // lower-cased, trimmed; may be empty
  std::vector<std::string> Values;  // trimmed, case kept
};

/// Makes the record of one comma-separated piece of a ui tag value. A bare
/// name has no values, `name=value` one, `name=[a;b]` one per ";" piece.
Metadata NewMetadata(std::string_view tag);

}  // namespace entities
