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

/// Makes the record of one comma-separated piece of a ui tag value, trimmed
/// first. A bare name has no values. Otherwise the name is the text before
/// the first "=", and the byte right after it picks the form: "[" the list
/// form, one value per ";" piece of the text up to the last byte (which is
/// dropped as the closing bracket), so `field=[]` and `x=[` give one empty
/// value; anything else the value form, the whole rest as one value, so
/// `label=` gives one empty value. Never fails.
Metadata NewMetadata(std::string_view tag);

}  // namespace entities
