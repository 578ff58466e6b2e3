#include "generation/model_type.h"

#include <set>

namespace generation {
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

ModelType ModelTypeFor(std::string_view structName, bool bound) {
  std::string name(structName);
  if (!bound && !IsReservedInTypeScript(structName)) return {name, name};
  std::string alias = name + "Model";
  return {name + " as " + alias, alias};
}

}  // namespace generation
