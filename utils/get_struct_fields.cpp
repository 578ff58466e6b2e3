#include "utils/get_struct_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "utils/declarations.h"
#include "utils/failure.h"
#include "utils/line_reader.h"
#include "utils/shown_name.h"
#include "utils/split_struct_field.h"
#include "utils/unicode.h"

namespace utils {
namespace {

[[noreturn]] void FailReading(const LineReader& reader) {
  Fatal("Failed to read file with scanner: " + reader.Error());
}

// Reads up to the start line and returns its balance.
int64_t FindStartLine(LineReader& reader, std::string_view structName) {
  TypeGroup group;
  while (std::optional<Declaration> declaration =
             NextDeclaration(reader, group)) {
    if (declaration->name == structName) return BraceBalance(declaration->line);
  }
  if (!reader.Error().empty()) FailReading(reader);
  // Listed, so it was there: the file changed while the form was shown.
  Fatal("Failed to find struct: " + ShownName(structName));
}

}  // namespace

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName) {
  std::vector<entities::Field> structFields;
  LineReader reader(file);
  int64_t bracketsCount = FindStartLine(reader, structName);
  while (bracketsCount > 0) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
      if (!reader.Error().empty()) FailReading(reader);
      break;
    }
    std::string_view trimmed = Trim(*line);
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    bool nested = bracketsCount >= 2;
    if (nested || trimmed.front() == '}') {
      bracketsCount += BraceBalance(trimmed);
      continue;
    }
    SplitField split = SplitStructField(trimmed);
    if (!split.Error.empty()) break;
    bracketsCount += BraceBalance(trimmed);
    for (entities::Field& field : split.Fields)
      structFields.push_back(std::move(field));
  }
  return structFields;
}

}  // namespace utils
