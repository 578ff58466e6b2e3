#include "utils/split_struct_field.h"

#include <algorithm>
#include <string>
#include <vector>

#include "utils/declarations.h"
#include "utils/failure.h"
#include "utils/go_identifier.h"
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
  if (!tag.error.empty())
    Fatal("failed to parse struct tag: " + std::string(tag.error));
  for (const TagPair& pair : tag.pairs) {
    if (pair.key != "ui") continue;
    for (const std::string& uiTag : pair.pieces)
      metadata.push_back(entities::NewMetadata(uiTag));
    break;
  }
  return metadata;
}

// Whether `word`, the only word of a field line, names a type to embed:
// `Base`, `*Base`, `gorm.Model`.
bool IsEmbeddable(std::string_view word) {
  if (word.starts_with('*')) word.remove_prefix(1);
  size_t dot = word.find('.');
  if (dot == std::string_view::npos) return IsGoIdentifier(word);
  return IsGoIdentifier(word.substr(0, dot)) &&
         IsGoIdentifier(word.substr(dot + 1));
}

// Whether `words` begin with a list of names: `A, B`, `A ,B`, `A , B`.
bool IsListOfNames(const std::vector<std::string>& words) {
  return words[0].find(',') != std::string::npos || words[1].starts_with(',');
}

// The fields of a line that begins with a list of names: one per name, all
// of the type after the names. A word goes on with the list when it ends in
// "," or the next word begins with one.
std::vector<entities::Field> SeveralNames(
    const std::vector<std::string>& words,
    const std::vector<entities::Metadata>& metadata) {
  std::string joined;
  size_t next = 0;
  while (next < words.size()) {
    joined += words[next];
    ++next;
    bool goesOn = words[next - 1].ends_with(',') ||
                  (next < words.size() && words[next].starts_with(','));
    if (!goesOn) break;
  }
  if (next >= words.size() || words[next].starts_with("//")) return {};
  std::vector<entities::Field> fields;
  for (size_t begin = 0; begin <= joined.size();) {
    size_t comma = std::min(joined.find(',', begin), joined.size());
    std::string name = joined.substr(begin, comma - begin);
    if (IsFieldName(name))
      fields.push_back({std::move(name), words[next], metadata});
    begin = comma + 1;
  }
  return fields;
}

}  // namespace

SplitField SplitStructField(std::string_view field) {
  if (IsDeclarationLine(field)) return {};
  if (std::string_view trimmed = Trim(field); trimmed.size() < 2) {
    // `T` alone embeds the struct T.
    if (IsGoIdentifier(trimmed))
      return {{}, {}, EmbeddedType{std::string(trimmed), {}}};
    return {{}, kEndOfStructField, {}};
  }
  size_t startBacktick = field.find('`');
  // A backtick after "//" is the comment's, as in `// not `Unknown``.
  if (field.substr(0, startBacktick).find("//") != std::string_view::npos)
    startBacktick = std::string_view::npos;
  std::vector<entities::Metadata> metadata;
  if (startBacktick == std::string_view::npos)
    startBacktick = field.size();
  else
    metadata = UiTagEntries(field, startBacktick);
  std::vector<std::string> words =
      SplitBySingleSpace(field.substr(0, startBacktick));
  if (words.empty()) return {};
  if (words.size() == 1 || words[1].starts_with("//")) {
    if (!IsEmbeddable(words[0])) return {};
    std::string name = words[0].substr(words[0].starts_with('*') ? 1 : 0);
    return {{}, {}, EmbeddedType{std::move(name), std::move(metadata)}};
  }
  if (IsListOfNames(words)) return {SeveralNames(words, metadata), {}, {}};
  if (!IsFieldName(words[0])) return {};
  std::vector<entities::Field> fields;
  fields.push_back(
      {std::move(words[0]), std::move(words[1]), std::move(metadata)});
  return {std::move(fields), {}, {}};
}

}  // namespace utils
