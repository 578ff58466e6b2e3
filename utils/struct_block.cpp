/*
 * Collects what the field lines of one struct block give, with the lexer's depth telling where the
 * block ends and SplitStructField what a line holds. Reader and lexer belong to the caller and
 * advance together, one line at a time. A body on the declaration line moves neither.
 */
#include "utils/struct_block.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "utils/models_file_failure.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// Keeps what the field line `text`, trimmed, gives; false when it ends the
// block.
bool ReadFieldLine(std::string_view text, StructBlock& block) {
  SplitField split = SplitStructField(text);
  if (!split.error.empty()) return false;
  if (!split.fields.empty() || split.embedded)
    block.push_back(std::move(split));
  return true;
}

}  // namespace

StructBlock ReadStructBlock(LineReader& reader, GoLexer& lexer,
                            const Declaration& declaration) {
  StructBlock block;
  if (std::optional<std::string_view> body = OneLineBody(declaration)) {
    for (std::string_view piece : CutAtSemicolons(*body)) {
      std::string_view trimmed = Trim(piece);
      if (!trimmed.empty()) ReadFieldLine(trimmed, block);
    }
    return block;
  }
  std::string text;
  // The depth is tested before reading, so the line after the block stays in the reader.
  while (lexer.depth > 0) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
      FailIfReadingFailed(reader);
      break;
    }
    // Both are taken before LexLine moves the lexer on, because the rules below ask how the line
    // begins.
    GoLexer::Mode start = lexer.mode;
    bool nested = lexer.depth >= 2;
    LexLine(lexer, *line);
    if (start == GoLexer::Mode::kRawString || nested) continue;
    std::string_view trimmed = Trim(WithoutComments(*line, start, text));
    if (trimmed.empty() || trimmed.front() == '}') continue;
    if (!ReadFieldLine(trimmed, block)) break;
  }
  return block;
}

}  // namespace utils
