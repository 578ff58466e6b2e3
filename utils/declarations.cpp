#include "utils/declarations.h"

#include "utils/unicode.h"

namespace utils {
namespace {

constexpr std::string_view kTypeMarker = "type ";
constexpr std::string_view kStructMarker = " struct";

// The position of the first " struct" in `trimmed`, a trimmed declaration
// line; npos for any other line.
size_t StructMarkerOfDeclaration(std::string_view trimmed) {
  if (!trimmed.starts_with(kTypeMarker)) return std::string_view::npos;
  size_t end = trimmed.find(kStructMarker);
  // `type struct {`: the marker begins inside "type ".
  if (end < kTypeMarker.size()) return std::string_view::npos;
  return end;
}

// The name of a group member line, and where its " struct" ends.
std::optional<std::string_view> GroupMemberName(std::string_view line,
                                                size_t& afterStruct) {
  size_t end = line.find(kStructMarker);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view name = Trim(line.substr(0, end));
  if (name.empty()) return std::nullopt;
  afterStruct = end + kStructMarker.size();
  return name;
}

}  // namespace

bool IsDeclarationLine(std::string_view line) {
  return StructMarkerOfDeclaration(Trim(line)) != std::string_view::npos;
}

std::optional<std::string_view> DeclaredStructName(std::string_view line) {
  std::string_view trimmed = Trim(line);
  size_t end = StructMarkerOfDeclaration(trimmed);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view name =
      Trim(trimmed.substr(kTypeMarker.size(), end - kTypeMarker.size()));
  if (name.empty()) return std::nullopt;
  return name;
}

namespace {

// The declaration that `line`, a line that begins at the top level with its
// comments taken out, makes, and `inGroup` moved past it.
std::optional<Declaration> DeclarationOf(std::string_view line, bool& inGroup) {
  // Most lines at the top level are comments and blank lines: a search
  // passes them over faster than trimming them would.
  if (!inGroup) {
    if (line.find(kTypeMarker) == std::string_view::npos) return std::nullopt;
    std::string_view trimmed = Trim(line);
    size_t end = StructMarkerOfDeclaration(trimmed);
    if (end != std::string_view::npos) {
      std::string_view name =
          Trim(trimmed.substr(kTypeMarker.size(), end - kTypeMarker.size()));
      if (!name.empty()) {
        size_t afterStruct = static_cast<size_t>(trimmed.data() - line.data()) +
                             end + kStructMarker.size();
        return Declaration{line, name, afterStruct};
      }
    }
    if (trimmed.starts_with("type (")) inGroup = true;
    return std::nullopt;
  }
  if (line.find(kStructMarker) == std::string_view::npos &&
      line.find(')') == std::string_view::npos)
    return std::nullopt;
  if (Trim(line).starts_with(")")) {
    inGroup = false;
    return std::nullopt;
  }
  size_t afterStruct = 0;
  std::optional<std::string_view> name = GroupMemberName(line, afterStruct);
  if (!name) return std::nullopt;
  return Declaration{line, *name, afterStruct};
}

}  // namespace

std::optional<Declaration> NextDeclaration(LineReader& reader,
                                           DeclarationState& state) {
  while (std::optional<std::string_view> line =
             reader.NextTopLevel(state.lexer)) {
    std::string_view text =
        WithoutComments(*line, GoLexer::Mode::kCode, state.text);
    if (std::optional<Declaration> declaration =
            DeclarationOf(text, state.inGroup))
      return declaration;
  }
  return std::nullopt;
}

std::optional<std::string_view> OneLineBody(const Declaration& declaration) {
  return BracedText(declaration.line, declaration.afterStruct);
}

}  // namespace utils
