#pragma once
// Filling the "%s" slots of a generated file's template.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace generation {

/// A template whose number of "%s" slots is known when the code is
/// compiled: a pattern with another number of slots does not compile.
template <size_t Slots>
struct SlotTemplate {
  consteval SlotTemplate(std::string_view pattern) : text(pattern) {
    size_t found = 0;
    for (size_t at = text.find("%s"); at != std::string_view::npos;
         at = text.find("%s", at + 2))
      ++found;
    // Not a constant expression, so a miscount stops the build here.
    if (found != Slots) throw "the template's %s slots and its values differ";
  }
  consteval SlotTemplate(const char* pattern)
      : SlotTemplate(std::string_view(pattern)) {}
  std::string_view text;
};

namespace detail {
std::string FillSlots(std::string_view pattern,
                      std::initializer_list<std::string_view> values);
}  // namespace detail

/// `pattern` with each "%s", in order, replaced by the whole text of the next
/// value; no other character is special, and a value's own "%s" stays as it
/// is. The call compiles only with as many values as `pattern` has slots.
template <typename... Values>
std::string FillTemplate(
    std::type_identity_t<SlotTemplate<sizeof...(Values)>> pattern,
    const Values&... values) {
  return detail::FillSlots(pattern.text, {std::string_view(values)...});
}

}  // namespace generation
