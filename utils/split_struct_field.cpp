#include "utils/split_struct_field.h"

#include <string>
#include <vector>

#include "utils/contains_many.h"
#include "utils/failure.h"
#include "utils/split_by_single_space.h"
#include "utils/struct_tag.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// The entries of the ui pair of the tag that starts at `startBacktick`; none
// when the tag has no closing backtick or no ui pair.
std::vector<entities::Metadata> UiTagEntries(std::string_view field,
                                             size_t startBacktick) {
  std::vector<entities::Metadata> metadata;
  size_t endBacktick = field.find('`', startBacktick + 1);
  if (endBacktick == std::string_view::npos) return metadata;
  StructTag tag = ParseStructTag(
      field.substr(startBacktick + 1, endBacktick - startBacktick - 1));
  if (!tag.Error.empty())
    Fatal("failed to parse struct tag: " + std::string(tag.Error));
  for (const TagPair& pair : tag.Pairs) {
    if (pair.Key != "ui") continue;
    for (const std::string& uiTag : pair.Pieces)
      metadata.push_back(entities::NewMetadata(uiTag));
    break;
  }
  return metadata;
}

}  // namespace

SplitField SplitStructField(std::string_view field) {
  if (ContainsMany(field, {"type ", " struct"})) return {};
  if (Trim(field).size() < 2) return {std::nullopt, kEndOfStructField};
  size_t startBacktick = field.find('`');
  std::vector<entities::Metadata> metadata;
  if (startBacktick == std::string_view::npos)
    startBacktick = field.size();
  else
    metadata = UiTagEntries(field, startBacktick);
  std::vector<std::string> words =
      SplitBySingleSpace(field.substr(0, startBacktick));
  if (words.size() < 2) return {};
  return {entities::Field{std::move(words[0]), std::move(words[1]),
                          std::move(metadata)},
          {}};
}

}  // namespace utils
