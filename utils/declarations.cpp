#include "utils/declarations.h"

#include <algorithm>

#include "utils/unicode.h"

namespace utils {
namespace {

constexpr std::string_view kTypeMarker = "type ";
constexpr std::string_view kStructMarker = " struct";

std::optional<std::string_view> GroupMemberName(std::string_view line) {
  size_t end = line.find(kStructMarker);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view name = Trim(line.substr(0, end));
  if (name.empty() || Trim(line).starts_with("//")) return std::nullopt;
  return name;
}

}  // namespace

int64_t BraceBalance(std::string_view line) {
  return std::count(line.begin(), line.end(), '{') -
         std::count(line.begin(), line.end(), '}');
}

std::optional<std::string_view> DeclaredStructName(std::string_view line) {
  // One search for each marker, since their positions are needed as well.
  size_t start = line.find(kTypeMarker);
  size_t end = line.find(kStructMarker);
  if (start == std::string_view::npos || end == std::string_view::npos)
    return std::nullopt;
  start += kTypeMarker.size();
  // `// one struct type per table`, `type struct {`: no text between.
  if (end < start) return std::nullopt;
  if (Trim(line).starts_with("//")) return std::nullopt;
  std::string_view name = Trim(line.substr(start, end - start));
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::string_view> NextDeclaredName(std::string_view line,
                                                 TypeGroup& group) {
  if (!group.open) {
    std::optional<std::string_view> name = DeclaredStructName(line);
    if (!name && Trim(line).starts_with("type (")) group = {true, 0};
    return name;
  }
  std::optional<std::string_view> name;
  if (group.balance == 0) {
    if (Trim(line).starts_with(")")) {
      group.open = false;
      return std::nullopt;
    }
    name = GroupMemberName(line);
  }
  group.balance = std::max<int64_t>(0, group.balance + BraceBalance(line));
  return name;
}

std::optional<Declaration> NextDeclaration(LineReader& reader,
                                           TypeGroup& group) {
  for (;;) {
    // Outside a group only lines with "type " can declare or open one; in a
    // struct body of a group only lines with a brace change anything.
    std::optional<std::string_view> line =
        !group.open         ? reader.NextContaining(kTypeMarker)
        : group.balance > 0 ? reader.NextWithBrace()
                            : reader.Next();
    if (!line) return std::nullopt;
    if (std::optional<std::string_view> name = NextDeclaredName(*line, group))
      return Declaration{*line, *name};
  }
}

}  // namespace utils
