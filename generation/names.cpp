#include "generation/names.h"

#include "utils/go_identifier.h"
#include "utils/unicode.h"

namespace generation {

std::string ClassStem(std::string_view modelName) {
  std::string capitalised = utils::Capitalize(modelName);
  if (capitalised == utils::ToLower(modelName)) return "Model" + capitalised;
  return capitalised;
}

bool CanNameModel(std::string_view structName) {
  constexpr size_t kMaxFileNameBytes = 255;
  constexpr std::string_view kServiceSuffix = ".service.ts";
  constexpr std::string_view kSchemeSuffix = "Scheme.vue";
  return utils::IsGoIdentifier(structName) &&
         utils::ToLower(structName).size() + kServiceSuffix.size() <=
             kMaxFileNameBytes &&
         utils::Capitalize(structName).size() + kSchemeSuffix.size() <=
             kMaxFileNameBytes;
}

namespace {

// Names that a module cannot bind by import: the ECMAScript reserved words,
// those of strict mode (modules are strict, and there eval and arguments
// cannot be bound either), await, and the names TypeScript keeps for its
// own types.
bool IsReservedInTypeScript(std::string_view name) {
  static const std::set<std::string_view> kReserved = {
      // ECMAScript reserved words and literals.
      "break", "case", "catch", "class", "const", "continue", "debugger",
      "default", "delete", "do", "else", "enum", "export", "extends", "false",
      "finally", "for", "function", "if", "import", "in", "instanceof", "new",
      "null", "return", "super", "switch", "this", "throw", "true", "try",
      "typeof", "var", "void", "while", "with",
      // Strict mode and modules.
      "implements", "interface", "let", "package", "private", "protected",
      "public", "static", "yield", "await", "eval", "arguments",
      // TypeScript's own type names.
      "any", "unknown", "never", "string", "number", "boolean", "symbol",
      "object", "bigint", "undefined"};
  return kReserved.contains(name);
}

}  // namespace

ModelType ModelTypeFor(const std::string& structName,
                       const std::set<std::string, std::less<>>& takenNames) {
  if (!takenNames.contains(structName) && !IsReservedInTypeScript(structName))
    return {structName, structName};
  std::string alias = structName + "Model";
  return {structName + " as " + alias, alias};
}

}  // namespace generation
