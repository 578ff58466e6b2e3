#pragma once
// Filling the "%s" slots of a generated file's template.

#include <initializer_list>
#include <string>
#include <string_view>

namespace generation {

/// `pattern` with each "%s", in order, replaced by the whole text of the next
/// value; no other character is special, and a value's own "%s" stays as it
/// is. Slots beyond the values stay "%s"; values beyond the slots are unused.
std::string FillTemplate(std::string_view pattern,
                         std::initializer_list<std::string_view> values);

}  // namespace generation
