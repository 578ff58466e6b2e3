#include "utils/get_struct_fields.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "utils/declarations.h"
#include "utils/embedded_fields.h"
#include "utils/failure.h"
#include "utils/line_reader.h"
#include "utils/models_file_failure.h"
#include "utils/shown_name.h"
#include "utils/struct_block.h"

namespace utils {
namespace {

using Names = std::set<std::string, std::less<>>;
// By name: the block of its first declaration, or nothing when none.
using Blocks = std::map<std::string, std::optional<StructBlock>, std::less<>>;

// One reading of `file` from its position, up to the end of the block of
// the last of `wanted` declared; adds the block of each to `blocks`.
void ReadBlocks(const OpenFile& file, const Names& wanted, Blocks& blocks) {
  LineReader reader(file);
  DeclarationState state;
  for (size_t missing = wanted.size(); missing > 0;) {
    std::optional<Declaration> declaration = NextDeclaration(reader, state);
    if (!declaration) {
      FailIfReadingFailed(reader);
      break;
    }
    if (!wanted.contains(declaration->name) ||
        blocks.contains(declaration->name))
      continue;
    std::string name(declaration->name);
    blocks.emplace(std::move(name),
                   ReadStructBlock(reader, state.lexer, *declaration));
    --missing;
  }
  for (const std::string& name : wanted) blocks.try_emplace(name);
}

// Adds to `unread` the structs that `block` embeds and `blocks` lacks.
void AddUnreadEmbedded(const StructBlock& block, const Blocks& blocks,
                       Names& unread) {
  for (const std::string& name : EmbeddedStructNames(block))
    if (!blocks.contains(name)) unread.insert(name);
}

}  // namespace

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName) {
  off_t start = lseek(file.fd, 0, SEEK_CUR);
  int startError = errno;
  Blocks blocks;
  ReadBlocks(file, {std::string(structName)}, blocks);
  const std::optional<StructBlock>& model = blocks.find(structName)->second;
  // Listed, so it was there: the file changed while the form was shown.
  if (!model) Fatal("Failed to find struct: " + ShownName(structName));
  // A level of embedding at a time, each in one more reading.
  Names wanted;
  AddUnreadEmbedded(*model, blocks, wanted);
  while (!wanted.empty()) {
    if (start < 0 || lseek(file.fd, start, SEEK_SET) != start)
      FailReading(
          SystemErrorText("lseek", file.path, start < 0 ? startError : errno));
    ReadBlocks(file, wanted, blocks);
    Names next;
    for (const std::string& name : wanted)
      if (const std::optional<StructBlock>& block = blocks[name])
        AddUnreadEmbedded(*block, blocks, next);
    wanted = std::move(next);
  }
  return ExpandEmbedded(structName, *model, [&](std::string_view name) {
    auto found = blocks.find(name);
    return found != blocks.end() && found->second ? &*found->second : nullptr;
  });
}

}  // namespace utils
