#include "utils/reader/split_struct_field.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "utils/go_identifier.h"
#include "utils/reader/struct_tag.h"

namespace utils {
namespace {

// The value of the tag literal `literal`, a view of it where it can be,
// else kept in `storage`; nothing when it gives none.
std::optional<std::string_view> TagValue(std::string_view literal,
                                         std::string& storage) {
  if (literal.starts_with('"')) {
    std::optional<std::string> value = UnquoteGoString(literal);
    if (!value) return std::nullopt;
    storage = std::move(*value);
    return storage;
  }
  if (literal.size() < 2 || !literal.ends_with('`')) return std::nullopt;
  std::string_view raw = literal.substr(1, literal.size() - 2);
  if (raw.find('\n') != std::string_view::npos) return std::nullopt;
  if (raw.find('\r') == std::string_view::npos) return raw;
  storage.clear();
  for (char c : raw)
    if (c != '\r') storage += c;  // as Go reads a raw string
  return storage;
}

// The value of the first `ui` pair of `tag`, through `storage`; nothing
// when it has none; `error` set when the tag is broken.
std::optional<std::string_view> UiValue(std::string_view tag,
                                        std::string& storage,
                                        std::string_view& error) {
  TagReader reader(tag);
  TagPair pair;
  std::optional<std::string_view> ui;
  while (reader.Next(pair))
    if (!ui && pair.key == "ui") ui = pair.literal;
  error = reader.Error();
  if (!error.empty() || !ui) return std::nullopt;
  return GoStringValue(*ui, storage);
}

// The tag entries of `value`, one for each comma-separated piece, in one
// allocation.
entities::Entries EntriesOf(std::string_view value) {
  auto count = static_cast<size_t>(std::ranges::count(value, ',')) + 1;
  std::shared_ptr<entities::Metadata[]> entries =
      std::make_shared<entities::Metadata[]>(count);
  for (size_t i = 0;; ++i) {
    size_t comma = value.find(',');
    entries[i] = entities::NewMetadata(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return entities::Entries(std::move(entries), count);
}

}  // namespace

namespace {

// The entries of the tag literal `tag`, if any, into `entries`; false when
// the tag is broken, its error then kept in `block` unless it has one.
bool TagEntries(std::optional<std::string_view> tag, StructBlock& block,
                entities::Entries& entries) {
  if (!tag) return true;
  std::string storage, unquoted;
  std::optional<std::string_view> value = TagValue(*tag, unquoted);
  if (!value) return true;
  std::string_view error;
  std::optional<std::string_view> ui = UiValue(*value, storage, error);
  if (!error.empty()) {
    if (block.tagError.empty()) block.tagError = error;
    return false;
  }
  if (ui) entries = EntriesOf(*ui);
  return true;
}

void AddEmbedded(TypeName type, const entities::Entries& entries,
                 StructBlock& block) {
  block.embedded.push_back({std::move(type),
                            {entries.begin(), entries.end()},
                            static_cast<uint32_t>(block.fields.size())});
}

}  // namespace

void SplitStructField(const FieldDecl& decl, StructBlock& block) {
  entities::Entries entries;
  if (!TagEntries(decl.tag, block, entries)) return;
  if (decl.embedded) {
    AddEmbedded(*decl.embedded, entries, block);
    return;
  }
  for (const std::string& name : decl.names)
    if (IsFieldName(name)) block.fields.push_back({name, decl.type, entries});
}

void SplitPlainField(std::string_view name, std::string_view type,
                     std::string_view tag, StructBlock& block) {
  entities::Entries entries;
  if (!TagEntries(tag.empty() ? std::nullopt : std::optional(tag), block,
                  entries))
    return;
  if (name.empty())
    AddEmbedded(TypeName{std::string(type), {}}, entries, block);
  else if (IsFieldName(name))
    block.fields.push_back(
        {std::string(name), std::string(type), std::move(entries)});
}

}  // namespace utils
