#pragma once
// Filling the "%s" slots of a generated file's template.

#include <cstddef>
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

// The text of `pattern` before its first "%s" appended to `out`; `pattern`
// then starts after that slot.
inline void AppendUpToSlot(std::string& out, std::string_view& pattern) {
  size_t slot = pattern.find("%s");
  out += pattern.substr(0, slot);
  pattern.remove_prefix(slot + 2);
}

template <typename Value>
void AppendValue(std::string& out, const Value& value) {
  if constexpr (std::is_invocable_v<const Value&, std::string&>)
    value(out);
  else
    out += std::string_view(value);
}

template <typename Value>
size_t TextSize(const Value& value) {
  if constexpr (std::is_invocable_v<const Value&, std::string&>)
    return 0;
  else
    return std::string_view(value).size();
}

}  // namespace detail

/// `pattern` with each "%s", in order, replaced by the next value, appended
/// to `out`; no other character is special, and a value's own "%s" stays as
/// it is. A value is a text, or a function that appends its text to the
/// string it is given, so that a long slot is written in place rather than
/// made apart and copied. The call compiles only with as many values as
/// `pattern` has slots.
template <typename... Values>
void AppendTemplate(
    std::string& out,
    std::type_identity_t<SlotTemplate<sizeof...(Values)>> pattern,
    const Values&... values) {
  std::string_view rest = pattern.text;
  ((detail::AppendUpToSlot(out, rest), detail::AppendValue(out, values)), ...);
  out += rest;
}

/// AppendTemplate into a new string, reserved for the pattern and the texts.
template <typename... Values>
std::string FillTemplate(
    std::type_identity_t<SlotTemplate<sizeof...(Values)>> pattern,
    const Values&... values) {
  std::string text;
  text.reserve(pattern.text.size() +
               (size_t{0} + ... + detail::TextSize(values)));
  AppendTemplate(text, pattern, values...);
  return text;
}

}  // namespace generation
