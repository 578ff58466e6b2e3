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

constexpr uint32_t kNone = UINT32_MAX;

// A block reached by a chain of embedded lines: a node of the tree of
// expanded structs, which holds each chain once however deep it is.
struct Reached {
  const StructBlock* block = nullptr;
  uint32_t parent = kNone;  // the node whose line embeds it
  // The nearest node on the chain, itself included, whose embedded line has
  // flags, or kNone: a field gets those of every such node, the innermost
  // first.
  uint32_t flagged = kNone;
  std::vector<entities::Metadata> flags;  // of the line that embeds it
  // In line order: the fields kept from its lines (their index in the kept
  // fields) and the nodes its lines embed.
  std::vector<std::pair<uint32_t, uint32_t>> kept, children;
};

// The kept fields in the order of their places in the tree: a node's own
// lines in order, each line's fields, or the fields of the node it embeds
// in place of it.
std::vector<entities::Field> InTreeOrder(const std::vector<Reached>& nodes,
                                         std::vector<entities::Field>& kept) {
  std::vector<entities::Field> fields;
  fields.reserve(kept.size());
  struct Frame {
    uint32_t node = 0;
    size_t field = 0, child = 0;
  };
  std::vector<Frame> stack(1);
  while (!stack.empty()) {
    Frame& top = stack.back();
    const Reached& node = nodes[top.node];
    bool fieldLeft = top.field < node.kept.size();
    bool childLeft = top.child < node.children.size();
    if (fieldLeft && (!childLeft || node.kept[top.field].first <
                                        node.children[top.child].first)) {
      fields.push_back(std::move(kept[node.kept[top.field++].second]));
    } else if (childLeft) {
      uint32_t child = node.children[top.child++].second;
      stack.emplace_back().node = child;
    } else {
      stack.pop_back();
    }
  }
  return fields;
}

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
  std::vector<entities::Field> kept;
  std::vector<Reached> nodes(1);
  nodes[0].block = &block;
  std::vector<uint32_t> level = {0};
  while (!level.empty()) {
    std::vector<uint32_t> next;
    for (uint32_t at : level) {
      for (uint32_t line = 0; line < nodes[at].block->size(); ++line) {
        const SplitField& entry = (*nodes[at].block)[line];
        for (const entities::Field& field : entry.fields) {
          if (!names.insert(field.Name).second) continue;
          nodes[at].kept.push_back({line, static_cast<uint32_t>(kept.size())});
          entities::Field& added = kept.emplace_back(field);
          for (uint32_t n = nodes[at].flagged; n != kNone;
               n = nodes[nodes[n].parent].flagged)
            added.Medatada.insert(added.Medatada.end(), nodes[n].flags.begin(),
                                  nodes[n].flags.end());
        }
        if (!entry.embedded) continue;
        const std::string& type = entry.embedded->name;
        const StructBlock* target = nullptr;
        if (type == kGormModel)
          target = &GormModelBlock();
        else if (NamesSameFileStruct(type))
          target = lookup(type);
        if (target == nullptr || !expanded.insert(type).second) continue;
        Reached child;
        child.block = target;
        child.parent = at;
        for (const entities::Metadata& tagEntry : entry.embedded->metadata)
          if (IsFlag(tagEntry)) child.flags.push_back(tagEntry);
        auto index = static_cast<uint32_t>(nodes.size());
        child.flagged = child.flags.empty() ? nodes[at].flagged : index;
        nodes[at].children.push_back({line, index});
        nodes.push_back(std::move(child));
        next.push_back(index);
      }
    }
    level = std::move(next);
  }
  return InTreeOrder(nodes, kept);
}

}  // namespace utils
