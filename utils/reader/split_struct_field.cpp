#include "utils/reader/split_struct_field.h"

#include <utility>

#include "utils/go_identifier.h"
#include "utils/reader/struct_tag.h"

namespace utils {
namespace {

// The value of the tag literal `literal`, or nothing when it gives none.
std::optional<std::string> TagValue(std::string_view literal) {
  if (literal.starts_with('"')) return UnquoteGoString(literal);
  if (literal.size() < 2 || !literal.ends_with('`')) return std::nullopt;
  std::string_view raw = literal.substr(1, literal.size() - 2);
  if (raw.find('\n') != std::string_view::npos) return std::nullopt;
  std::string value;
  for (char c : raw)
    if (c != '\r') value += c;  // as Go reads a raw string
  return value;
}

}  // namespace

SplitField SplitStructField(const FieldDecl& decl) {
  SplitField split;
  std::vector<entities::Metadata> metadata;
  if (decl.tag) {
    if (std::optional<std::string> value = TagValue(*decl.tag)) {
      StructTag tag = ParseStructTag(*value);
      if (!tag.error.empty()) {
        split.error = tag.error;
        return split;
      }
      for (const TagPair& pair : tag.pairs) {
        if (pair.key != "ui") continue;
        for (const std::string& entry : pair.pieces)
          metadata.push_back(entities::NewMetadata(entry));
        break;
      }
    }
  }
  if (decl.embedded) {
    split.embedded = EmbeddedType{*decl.embedded, std::move(metadata)};
    return split;
  }
  entities::Entries entries(std::move(metadata));  // shared by the names
  for (const std::string& name : decl.names)
    if (IsFieldName(name)) split.fields.push_back({name, decl.type, entries});
  return split;
}

}  // namespace utils
