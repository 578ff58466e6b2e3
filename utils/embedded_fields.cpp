#include "utils/embedded_fields.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace utils {
namespace {

constexpr std::string_view kGormModel = "gorm.Model";

const StructBlock& GormModelBlock() {
  static const StructBlock block = [] {
    StructBlock fields;
    for (auto [name, type] : {std::pair{"ID", "uint"},
                              {"CreatedAt", "time.Time"},
                              {"UpdatedAt", "time.Time"},
                              {"DeletedAt", "gorm.DeletedAt"}})
      fields.push_back({{{name, type, {}}}, {}, {}});
    return fields;
  }();
  return block;
}

// `Base` names a struct the file may declare; `gorm.Model` another
// package's type.
bool NamesSameFileStruct(std::string_view type) {
  return type.find('.') == std::string_view::npos;
}

bool IsFlag(const entities::Metadata& entry) {
  return entry.Name == "hidden" || entry.Name == "readonly";
}

// A block reached by a chain of embedded lines.
struct Reached {
  const StructBlock* block;
  std::vector<uint32_t> path;  // the line of each block on the chain
  // The flags of the chain's embedded lines, the innermost first.
  std::vector<entities::Metadata> flags;
};

struct Kept {
  std::vector<uint32_t> path;  // as Reached's, then the field's own place
  entities::Field field;
};

}  // namespace

std::vector<std::string> EmbeddedStructNames(const StructBlock& block) {
  std::vector<std::string> names;
  for (const SplitField& entry : block)
    if (entry.embedded && NamesSameFileStruct(entry.embedded->name))
      names.push_back(entry.embedded->name);
  return names;
}

// Goes through the blocks a level of embedding at a time, each level in
// line order, so the first field met under a name is the one that stays,
// and a struct met again (on its own chain or another) brings only fields
// that lose to those it brought before: it is expanded once. Walking every
// chain instead would take time exponential in the depth of a file whose
// structs each embed two others.
std::vector<entities::Field> ExpandEmbedded(std::string_view model,
                                            const StructBlock& block,
                                            const BlockLookup& lookup) {
  std::set<std::string, std::less<>> expanded = {std::string(model)};
  std::set<std::string, std::less<>> names;
  std::vector<Kept> kept;
  std::vector<Reached> level = {{&block, {}, {}}};
  while (!level.empty()) {
    std::vector<Reached> next;
    for (const Reached& reached : level) {
      for (uint32_t line = 0; line < reached.block->size(); ++line) {
        const SplitField& entry = (*reached.block)[line];
        std::vector<uint32_t> path = reached.path;
        path.push_back(line);
        for (uint32_t i = 0; i < entry.fields.size(); ++i) {
          const entities::Field& field = entry.fields[i];
          if (!names.insert(field.Name).second) continue;
          Kept& added = kept.emplace_back(Kept{path, field});
          added.path.push_back(i);
          added.field.Medatada.insert(added.field.Medatada.end(),
                                      reached.flags.begin(),
                                      reached.flags.end());
        }
        if (!entry.embedded) continue;
        const std::string& type = entry.embedded->name;
        const StructBlock* target = nullptr;
        if (type == kGormModel)
          target = &GormModelBlock();
        else if (NamesSameFileStruct(type))
          target = lookup(type);
        if (target == nullptr || !expanded.insert(type).second) continue;
        std::vector<entities::Metadata> flags;
        for (const entities::Metadata& tagEntry : entry.embedded->metadata)
          if (IsFlag(tagEntry)) flags.push_back(tagEntry);
        flags.insert(flags.end(), reached.flags.begin(), reached.flags.end());
        next.push_back({target, std::move(path), std::move(flags)});
      }
    }
    level = std::move(next);
  }
  std::sort(kept.begin(), kept.end(),
            [](const Kept& a, const Kept& b) { return a.path < b.path; });
  std::vector<entities::Field> fields;
  for (Kept& k : kept) fields.push_back(std::move(k.field));
  return fields;
}

}  // namespace utils
