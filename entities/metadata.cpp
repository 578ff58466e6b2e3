#include "entities/metadata.h"

#include <algorithm>

#include "utils/unicode.h"

namespace entities {
namespace {

// Lower-casing neither makes nor unmakes white space, so the text is
// trimmed first and lowered once.
std::string LowerTrimmed(std::string_view text) {
  return utils::ToLower(utils::Trim(text));
}

// "a; b;" gives a, b and an empty value.
std::vector<std::string> ListValues(std::string_view list) {
  std::vector<std::string> values;
  values.reserve(
      static_cast<size_t>(std::count(list.begin(), list.end(), ';')) + 1);
  for (;;) {
    size_t semicolon = list.find(';');
    values.emplace_back(utils::Trim(list.substr(0, semicolon)));
    if (semicolon == std::string_view::npos) return values;
    list.remove_prefix(semicolon + 1);
  }
}

}  // namespace

Metadata NewMetadata(std::string_view tag) {
  tag = utils::Trim(tag);
  size_t equals = tag.find('=');
  if (equals == std::string_view::npos) return {LowerTrimmed(tag), {}};
  std::string_view rest = tag.substr(equals + 1);
  Metadata metadata{LowerTrimmed(tag.substr(0, equals)), {}};
  if (rest.starts_with('[')) {
    // The last byte is taken for the closing bracket, whatever it is; a lone
    // "[" gives an empty list text.
    std::string_view list =
        rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : "";
    metadata.Values = ListValues(list);
  } else {
    metadata.Values.emplace_back(utils::Trim(rest));
  }
  return metadata;
}

}  // namespace entities
