#include "utils/get_struct_fields.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "utils/failure.h"
#include "utils/get_structs_list.h"
#include "utils/line_reader.h"
#include "utils/split_struct_field.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// "{" minus "}" in `line`. Wide enough for any number of lines.
int64_t BraceBalance(std::string_view line) {
  return std::count(line.begin(), line.end(), '{') -
         std::count(line.begin(), line.end(), '}');
}

[[noreturn]] void FailReading(const LineReader& reader) {
  Fatal("Failed to read file with scanner: " + reader.Error());
}

// Reads up to the start line and returns its balance; nothing when no line
// declares `structName`.
std::optional<int64_t> FindStartLine(LineReader& reader,
                                     std::string_view structName) {
  while (std::optional<std::string_view> line =
             reader.NextContaining(kDeclarationMarker)) {
    if (DeclaredStructName(*line) == structName) return BraceBalance(*line);
  }
  if (!reader.Error().empty()) FailReading(reader);
  return std::nullopt;
}

}  // namespace

std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName) {
  std::vector<entities::Field> structFields;
  LineReader reader(file);
  std::optional<int64_t> start = FindStartLine(reader, structName);
  if (!start) return structFields;
  int64_t bracketsCount = *start;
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
    if (split.Field) structFields.push_back(std::move(*split.Field));
  }
  return structFields;
}

}  // namespace utils
