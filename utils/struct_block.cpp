#include "utils/struct_block.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "utils/models_file_failure.h"
#include "utils/unicode.h"

namespace utils {

StructBlock ReadStructBlock(LineReader& reader, GoLexer& lexer) {
  StructBlock block;
  while (lexer.depth > 0) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
      FailIfReadingFailed(reader);
      break;
    }
    bool inCode = lexer.mode == GoLexer::Mode::kCode;
    bool nested = lexer.depth >= 2;
    LexLine(lexer, *line);
    std::string_view trimmed = Trim(*line);
    if (!inCode || trimmed.empty() || trimmed.starts_with("//") || nested ||
        trimmed.front() == '}')
      continue;
    SplitField split = SplitStructField(trimmed);
    if (!split.error.empty()) break;
    if (!split.fields.empty() || split.embedded)
      block.push_back(std::move(split));
  }
  return block;
}

}  // namespace utils
