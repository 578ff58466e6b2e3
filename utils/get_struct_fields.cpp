#include "utils/get_struct_fields.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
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

using Names = std::set<std::string, std::less<>>;
// By name: the block of its first declaration, or nothing when none.
using Blocks = std::map<std::string, std::optional<StructBlock>, std::less<>>;

// Most blocks are short; a reading of a long one doubles its reads.
constexpr size_t kFirstBlockRead = 4096;
// A block read again comes out of the window: a copy, not a read(2).
constexpr size_t kFirstWindowRead = 512;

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
    if (!at) {
      ReadForward({std::string(name)});
      return Block(name);
    }
    std::optional<Declaration> declaration =
        NextDeclaration(*forward_, forwardState_);
    if (!declaration || declaration->name != name ||
        forward_->LineStart() != *at)
      return nullptr;
    blocks_.emplace(std::string(name), ReadStructBlock(*forward_, lexer()));
    return Block(name);
  }

  // Reads the blocks of the structs that `model` embeds, and of those they
  // embed, and so on.
  void ReadEmbedded(const StructBlock& model) {
    Names level;
    AddUnread(model, level);
    while (!level.empty()) {
      std::vector<std::pair<DeclarationPlace, const std::string*>> passed;
      Names ahead;
      for (const std::string& name : level) {
        if (std::optional<DeclarationPlace> place = Passed(name))
          passed.push_back({*place, &name});
        else
          ahead.insert(name);
      }
      std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) {
        return a.first.offset < b.first.offset;
      });
      for (const auto& [place, name] : passed) ReadAt(*name, place);
      if (!ahead.empty()) ReadForward(ahead);
      Names next;
      for (const std::string& name : level) {
        auto [found, added] = blocks_.try_emplace(name);
        if (found->second) AddUnread(*found->second, next);
      }
      level = std::move(next);
    }
  }

  const StructBlock* Block(std::string_view name) const {
    auto found = blocks_.find(name);
    return found != blocks_.end() && found->second ? &*found->second : nullptr;
  }

 private:
  GoLexer& lexer() { return forwardState_.lexer; }

  // Adds to `unread` the structs that `block` embeds and blocks_ lacks.
  void AddUnread(const StructBlock& block, Names& unread) const {
    for (const std::string& name : EmbeddedStructNames(block))
      if (!blocks_.contains(name)) unread.insert(name);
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

  // Reads on up to the end of the block of the last of `wanted` declared,
  // keeping the block of each; to the end of the file when one is not.
  void ReadForward(const Names& wanted) {
    size_t missing = 0;
    for (const std::string& name : wanted) missing += !blocks_.contains(name);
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
      if (!wanted.contains(declaration->name) ||
          blocks_.contains(declaration->name))
        continue;
      std::string name(declaration->name);
      blocks_.emplace(std::move(name), ReadStructBlock(*forward_, lexer()));
      --missing;
    }
  }

  // Reads the block of `name` declared at `place` again.
  void ReadAt(const std::string& name, DeclarationPlace place) {
    if (!window_) {
      if (base_ < 0)
        FailReading(SystemErrorText("lseek", file_.path, baseError_));
      window_.emplace(file_.fd);
    }
    uint64_t offset = static_cast<uint64_t>(base_) + place.offset;
    LineReader reader(file_, offset, kFirstWindowRead, &*window_);
    DeclarationState state;
    state.inGroup = place.inGroup;
    std::optional<Declaration> declaration = NextDeclaration(reader, state);
    // Otherwise the file changed under the scan: the struct is not there.
    if (!declaration || declaration->name != name ||
        reader.LineStart() != offset) {
      blocks_.try_emplace(name);
      return;
    }
    blocks_.emplace(name, ReadStructBlock(reader, state.lexer));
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
