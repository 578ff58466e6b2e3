#include "utils/reader/embedded_fields.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "utils/failure.h"

namespace utils {
namespace {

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
  // Its entries in Tree::kept and Tree::children, which a node's lines add
  // one after another.
  uint32_t keptBegin = 0, keptEnd = 0, childBegin = 0, childEnd = 0;
};

// A line of a node and what it gives: the index of a kept field, or of the
// node the line embeds.
struct AtLine {
  uint32_t line, index;
};

struct Tree {
  std::vector<Reached> nodes;
  std::vector<AtLine> kept, children;
};

// The kept fields in the order of their places in the tree: a node's own
// lines in order, each line's fields, or the fields of the node it embeds
// in place of it.
std::vector<entities::Field> InTreeOrder(const Tree& tree,
                                         std::vector<entities::Field>& kept) {
  std::vector<entities::Field> fields;
  fields.reserve(kept.size());
  struct Frame {
    uint32_t field, child;  // the next of the node's entries
    const Reached* node;
  };
  std::vector<Frame> stack;
  auto enter = [&](uint32_t index) {
    const Reached& node = tree.nodes[index];
    stack.push_back({node.keptBegin, node.childBegin, &node});
  };
  enter(0);
  while (!stack.empty()) {
    Frame& top = stack.back();
    bool fieldLeft = top.field < top.node->keptEnd;
    bool childLeft = top.child < top.node->childEnd;
    if (fieldLeft && (!childLeft || tree.kept[top.field].line <
                                        tree.children[top.child].line)) {
      fields.push_back(std::move(kept[tree.kept[top.field++].index]));
    } else if (childLeft) {
      enter(tree.children[top.child++].index);
    } else {
      stack.pop_back();
    }
  }
  return fields;
}

}  // namespace

// Goes through the blocks a level of embedding at a time, each level in
// line order, so the first field met under a name is the one that stays,
// and a struct met again (on its own chain or another) brings only fields
// that lose to those it brought before: it is expanded once. Walking every
// chain instead would take time exponential in the depth of a file whose
// structs each embed two others.
std::vector<entities::Field> ExpandEmbedded(const StructBlock& block,
                                            const BlockLookup& lookup) {
  std::unordered_set<const StructBlock*> expanded = {&block};
  // Views of the names in the blocks, which outlive the call.
  std::unordered_set<std::string_view> names;
  std::vector<entities::Field> kept;
  Tree tree;
  tree.nodes.emplace_back().block = &block;
  std::vector<uint32_t> level = {0}, next;
  while (!level.empty()) {
    next.clear();
    for (uint32_t at : level) {
      const StructBlock& lines = *tree.nodes[at].block;
      if (!lines.tagError.empty())
        Fatal("failed to parse struct tag: " + std::string(lines.tagError));
      uint32_t flagged = tree.nodes[at].flagged;
      tree.nodes[at].keptBegin = static_cast<uint32_t>(tree.kept.size());
      tree.nodes[at].childBegin = static_cast<uint32_t>(tree.children.size());
      for (uint32_t line = 0; line < lines.lines.size(); ++line) {
        const SplitField& entry = lines.lines[line];
        for (const entities::Field& field : entry.fields) {
          if (!names.insert(field.Name).second) continue;
          tree.kept.push_back({line, static_cast<uint32_t>(kept.size())});
          entities::Field& added = kept.emplace_back(field);
          for (uint32_t n = flagged; n != kNone;
               n = tree.nodes[tree.nodes[n].parent].flagged)
            added.Medatada.Append(tree.nodes[n].flags.begin(),
                                  tree.nodes[n].flags.end());
        }
        if (!entry.embedded) continue;
        const StructBlock* target = lookup(entry.embedded->type);
        if (target == nullptr || !expanded.insert(target).second) continue;
        auto index = static_cast<uint32_t>(tree.nodes.size());
        Reached& child = tree.nodes.emplace_back();
        child.block = target;
        child.parent = at;
        for (const entities::Metadata& tagEntry : entry.embedded->metadata)
          if (IsFlag(tagEntry)) child.flags.push_back(tagEntry);
        child.flagged = child.flags.empty() ? flagged : index;
        tree.children.push_back({line, index});
        next.push_back(index);
      }
      tree.nodes[at].keptEnd = static_cast<uint32_t>(tree.kept.size());
      tree.nodes[at].childEnd = static_cast<uint32_t>(tree.children.size());
    }
    std::swap(level, next);
  }
  return InTreeOrder(tree, kept);
}

}  // namespace utils
