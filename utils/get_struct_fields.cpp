#include "utils/get_struct_fields.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "utils/declarations.h"
#include "utils/embedded_fields.h"
#include "utils/failure.h"
#include "utils/line_reader.h"
#include "utils/models_file_failure.h"
#include "utils/read_window.h"
#include "utils/shown_name.h"
#include "utils/struct_block.h"

namespace utils {
namespace {

// A struct sought: the block of its first declaration, or nothing when
// none; pending while it is sought and not found yet.
struct Sought {
  std::optional<StructBlock> block;
  bool pending = false;
};
using Blocks =
    std::unordered_map<std::string, Sought, NameHash, std::equal_to<>>;
// The structs of one level of embedding; elements of Blocks, which stay put.
using Level = std::vector<Blocks::value_type*>;

// Most blocks are short; a reading of a long one doubles its reads.
constexpr size_t kFirstBlockRead = 4096;
// A block read again comes out of the window: a copy, not a read(2).
constexpr size_t kFirstWindowRead = 256;

// One model's scan. A reading goes forward through the file once, as far
// as the blocks it needs; a struct whose first declaration it (or the
// listing, for a file unchanged since) has already passed is read at that
// declaration's place, without a reading from the start. The embedded
// structs are sought a level at a time, each level's in the order a reading
// from the start would meet them, so the failures are those of such a
// reading.
class Scan {
 public:
  // Reads from `file`'s position on; the places of the declarations passed
  // are counted from there.
  explicit Scan(const OpenFile& file)
      : file_(file), base_(lseek(file.fd, 0, SEEK_CUR)), baseError_(errno) {
    forward_.emplace(file);
  }

  // Reads from `model`'s place, which `listed` holds for the file as it is.
  Scan(const OpenFile& file, const FirstDeclarations& listed,
       DeclarationPlace model)
      : file_(file), base_(0), listed_(&listed) {
    forward_.emplace(file, model.offset, kFirstBlockRead);
    forwardState_.inGroup = model.inGroup;
  }

  // The model's block, read forward from here; nothing when no line
  // declares it. With `at`, only when the first declaration read is its own
  // and begins there.
  const StructBlock* ReadModel(std::string_view name,
                               std::optional<uint64_t> at) {
    Blocks::value_type& model = *blocks_.try_emplace(std::string(name)).first;
    if (!at) {
      model.second.pending = true;
      ReadForward(1);
      return Block(name);
    }
    std::optional<Declaration> declaration =
        NextDeclaration(*forward_, forwardState_);
    if (!declaration || declaration->name != name ||
        forward_->LineStart() != *at)
      return nullptr;
    model.second.block = ReadStructBlock(*forward_, lexer(), *declaration);
    return Block(name);
  }

  // Reads the blocks of the structs that `model` embeds, and of those they
  // embed, and so on.
  void ReadEmbedded(const StructBlock& model) {
    // Made once: a chain has thousands of levels of one struct each.
    Level level, next;
    std::vector<std::pair<DeclarationPlace, Blocks::value_type*>> passed;
    AddUnsought(model, level);
    while (!level.empty()) {
      passed.clear();
      size_t ahead = 0;
      for (Blocks::value_type* sought : level) {
        if (std::optional<DeclarationPlace> place = Passed(sought->first))
          passed.push_back({*place, sought});
        else
          ++ahead;
      }
      std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) {
        return a.first.offset < b.first.offset;
      });
      for (const auto& [place, sought] : passed) ReadAt(*sought, place);
      if (ahead > 0) ReadForward(ahead);
      next.clear();
      for (Blocks::value_type* sought : level) {
        sought->second.pending = false;
        if (sought->second.block) AddUnsought(*sought->second.block, next);
      }
      std::swap(level, next);
    }
  }

  const StructBlock* Block(std::string_view name) const {
    auto found = blocks_.find(name);
    return found != blocks_.end() && found->second.block ? &*found->second.block
                                                         : nullptr;
  }

 private:
  GoLexer& lexer() { return forwardState_.lexer; }

  // Adds to `unsought` the structs that `block` embeds and that were not
  // sought before, now pending.
  void AddUnsought(const StructBlock& block, Level& unsought) {
    for (const SplitField& entry : block) {
      const std::string* name = EmbeddedStructName(entry);
      if (name == nullptr) continue;
      auto [found, added] = blocks_.try_emplace(*name);
      if (!added) continue;
      found->second.pending = true;
      unsought.push_back(&*found);
    }
  }

  // The place of `name`'s first declaration when the forward reading has
  // passed it.
  std::optional<DeclarationPlace> Passed(std::string_view name) const {
    if (listed_ != nullptr) {
      auto found = listed_->find(name);
      if (found == listed_->end() ||
          found->second.offset >= forward_->NextLineStart())
        return std::nullopt;
      return found->second;
    }
    auto found = passed_.find(name);
    if (found == passed_.end()) return std::nullopt;
    return found->second;
  }

  // Reads on up to the end of the block of the last of the `missing`
  // pending structs declared, keeping the block of each; to the end of the
  // file when one is not.
  void ReadForward(size_t missing) {
    while (missing > 0 && !forwardEnded_) {
      std::optional<Declaration> declaration =
          NextDeclaration(*forward_, forwardState_);
      if (!declaration) {
        FailIfReadingFailed(*forward_);
        forwardEnded_ = true;
        break;
      }
      if (listed_ == nullptr)
        passed_.try_emplace(
            std::string(declaration->name),
            DeclarationPlace{forward_->LineStart(), forwardState_.inGroup});
      auto found = blocks_.find(declaration->name);
      if (found == blocks_.end() || !found->second.pending) continue;
      found->second.pending = false;
      found->second.block = ReadStructBlock(*forward_, lexer(), *declaration);
      --missing;
    }
  }

  // Reads the block of `sought`, declared at `place`, again.
  void ReadAt(Blocks::value_type& sought, DeclarationPlace place) {
    const std::string& name = sought.first;
    sought.second.pending = false;
    if (!window_) {
      if (base_ < 0)
        FailReading(SystemErrorText("lseek", file_.path, baseError_));
      window_.emplace(file_.fd);
    }
    uint64_t offset = static_cast<uint64_t>(base_) + place.offset;
    // One reader for them all: its buffer is large to make afresh.
    if (!placed_)
      placed_.emplace(file_, offset, kFirstWindowRead, &*window_);
    else
      placed_->Restart(offset, kFirstWindowRead);
    LineReader& reader = *placed_;
    DeclarationState state;
    state.inGroup = place.inGroup;
    std::optional<Declaration> declaration = NextDeclaration(reader, state);
    // Otherwise the file changed under the scan: the struct is not there.
    if (!declaration || declaration->name != name ||
        reader.LineStart() != offset)
      return;
    sought.second.block = ReadStructBlock(reader, state.lexer, *declaration);
  }

  const OpenFile& file_;
  off_t base_;  // the file offset places are counted from; -1 when unknown
  int baseError_ = 0;
  const FirstDeclarations* listed_ = nullptr;
  std::optional<LineReader> forward_;
  DeclarationState forwardState_;
  bool forwardEnded_ = false;
  FirstDeclarations passed_;  // by the forward reading, without `listed_`
  std::optional<ReadWindow> window_;
  std::optional<LineReader> placed_;  // through window_
  Blocks blocks_;
};

std::vector<entities::Field> Expand(std::string_view structName,
                                    const StructBlock& model, Scan& scan) {
  scan.ReadEmbedded(model);
  return ExpandEmbedded(structName, model, [&](std::string_view name) {
    return scan.Block(name);
  });
}

}  // namespace

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName) {
  Scan scan(file);
  const StructBlock* model = scan.ReadModel(structName, std::nullopt);
  // Listed, so it was there: the file changed while the form was shown.
  if (!model) Fatal("Failed to find struct: " + ShownName(structName));
  return Expand(structName, *model, scan);
}

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName,
                                             const FirstDeclarations& listed) {
  auto found = listed.find(structName);
  if (found != listed.end()) {
    Scan scan(file, listed, found->second);
    if (const StructBlock* model =
            scan.ReadModel(structName, found->second.offset))
      return Expand(structName, *model, scan);
  }
  // Not where the listing saw it: the file is not what it read after all.
  if (lseek(file.fd, 0, SEEK_SET) != 0)
    FailReading(SystemErrorText("lseek", file.path, errno));
  return GetStructFields(file, structName);
}

}  // namespace utils
