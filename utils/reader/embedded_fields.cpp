#include "utils/reader/embedded_fields.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "utils/failure.h"
#include "utils/reader/declaration_places.h"

namespace utils {
namespace {

bool IsFlag(const entities::Metadata& entry) {
  return entry.Name == "hidden" || entry.Name == "readonly";
}

constexpr uint32_t kNone = UINT32_MAX;

// A block reached by a chain of embedded lines: a node of the tree of
// expanded structs, which holds each chain once however deep it is.
struct Reached {
  StructBlock* block = nullptr;
  uint32_t parent = kNone;  // the node whose line embeds it
  // The nearest node on the chain, itself included, whose embedded line has
  // flags, or kNone: a field gets those of every such node, the innermost
  // first.
  uint32_t flagged = kNone;
  // Of the line that embeds it: its entries in Tree::flags.
  uint32_t flagsBegin = 0, flagsEnd = 0;
  // Its entries in Tree::kept and Tree::children, which a node's lines add
  // one after another.
  uint32_t keptBegin = 0, keptEnd = 0, childBegin = 0, childEnd = 0;
};

// A node the block of another embeds, and where among its fields.
struct Child {
  uint32_t at, index;
};

struct Tree {
  std::vector<Reached> nodes;
  std::vector<entities::Metadata> flags;
  std::vector<uint32_t> kept;  // per node, the indexes of the fields kept
  std::vector<Child> children;
};

// The kept fields, moved out of their blocks in the order of their places
// in the tree: a node's own fields in order, and the fields of each node
// it embeds in place of the embedded type.
std::vector<entities::Field> InTreeOrder(Tree& tree) {
  std::vector<entities::Field> fields;
  fields.reserve(tree.kept.size());
  struct Frame {
    uint32_t field, child;  // the next of the node's entries
    uint32_t node;
  };
  std::vector<Frame> stack;
  auto enter = [&](uint32_t index) {
    const Reached& node = tree.nodes[index];
    stack.push_back({node.keptBegin, node.childBegin, index});
  };
  enter(0);
  while (!stack.empty()) {
    Frame& top = stack.back();
    const Reached& node = tree.nodes[top.node];
    bool fieldLeft = top.field < node.keptEnd;
    bool childLeft = top.child < node.childEnd;
    if (fieldLeft &&
        (!childLeft || tree.kept[top.field] < tree.children[top.child].at)) {
      entities::Field& field = fields.emplace_back(
          std::move(node.block->fields[tree.kept[top.field++]]));
      for (uint32_t n = node.flagged; n != kNone;
           n = tree.nodes[tree.nodes[n].parent].flagged)
        field.Medatada.Append(tree.flags.begin() + tree.nodes[n].flagsBegin,
                              tree.flags.begin() + tree.nodes[n].flagsEnd);
    } else if (childLeft) {
      enter(tree.children[top.child++].index);
    } else {
      stack.pop_back();
    }
  }
  return fields;
}

void FailIfTagBroken(const StructBlock& block) {
  if (!block.tagError.empty())
    Fatal("failed to parse struct tag: " + std::string(block.tagError));
}

// Below this many fields, comparing each name with those before it costs
// less than a table of them.
constexpr size_t kFewFields = 16;

// The fields of a block that embeds nothing, as most models: the first of
// each name, moved out once all are judged, as the table views the names.
std::vector<entities::Field> OwnFields(StructBlock& block) {
  FailIfTagBroken(block);
  block.taken = true;
  std::vector<entities::Field>& own = block.fields;
  FirstPlaces names;
  bool few = own.size() <= kFewFields;
  std::vector<uint32_t> kept;
  kept.reserve(own.size());
  for (uint32_t at = 0; at < own.size(); ++at) {
    bool repeated = few ? std::any_of(own.begin(), own.begin() + at,
                                      [&](const entities::Field& before) {
                                        return before.Name == own[at].Name;
                                      })
                        : !names.Add(own[at].Name);
    if (!repeated) kept.push_back(at);
  }
  std::vector<entities::Field> fields;
  fields.reserve(kept.size());
  for (uint32_t at : kept) fields.push_back(std::move(own[at]));
  return fields;
}

}  // namespace

// Goes through the blocks a level of embedding at a time, each level in
// line order, so the first field met under a name is the one that stays,
// and a struct met again (on its own chain or another) brings only fields
// that lose to those it brought before: it is expanded once. Walking every
// chain instead would take time exponential in the depth of a file whose
// structs each embed two others. Nothing is moved before every block is
// met: the names seen are views of the blocks' fields.
std::vector<entities::Field> ExpandEmbedded(StructBlock& block,
                                            const BlockLookup& lookup) {
  if (block.embedded.empty()) return OwnFields(block);
  block.taken = true;
  FirstPlaces names;
  Tree tree;
  tree.nodes.emplace_back().block = &block;
  std::vector<uint32_t> level = {0}, next;
  while (!level.empty()) {
    next.clear();
    for (uint32_t at : level) {
      StructBlock& lines = *tree.nodes[at].block;
      FailIfTagBroken(lines);
      uint32_t flagged = tree.nodes[at].flagged;
      tree.nodes[at].keptBegin = static_cast<uint32_t>(tree.kept.size());
      tree.nodes[at].childBegin = static_cast<uint32_t>(tree.children.size());
      for (uint32_t field = 0; field < lines.fields.size(); ++field)
        if (names.Add(lines.fields[field].Name)) tree.kept.push_back(field);
      for (const EmbeddedType& embedded : lines.embedded) {
        StructBlock* target = lookup(embedded.type);
        if (target == nullptr || target->taken) continue;
        target->taken = true;
        auto index = static_cast<uint32_t>(tree.nodes.size());
        Reached& child = tree.nodes.emplace_back();
        child.block = target;
        child.parent = at;
        child.flagsBegin = static_cast<uint32_t>(tree.flags.size());
        for (const entities::Metadata& tagEntry : embedded.metadata)
          if (IsFlag(tagEntry)) tree.flags.push_back(tagEntry);
        child.flagsEnd = static_cast<uint32_t>(tree.flags.size());
        child.flagged = child.flagsBegin == child.flagsEnd ? flagged : index;
        tree.children.push_back({embedded.at, index});
        next.push_back(index);
      }
      tree.nodes[at].keptEnd = static_cast<uint32_t>(tree.kept.size());
      tree.nodes[at].childEnd = static_cast<uint32_t>(tree.children.size());
      // Read once: its room serves the blocks read after it (the model's
      // own block stays as the caller gave it).
      if (at != 0) std::vector<EmbeddedType>().swap(lines.embedded);
    }
    std::swap(level, next);
  }
  return InTreeOrder(tree);
}

}  // namespace utils
