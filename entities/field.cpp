#include "entities/field.h"

#include <optional>

#include "utils/js_string.h"
#include "utils/unicode.h"

namespace entities {

// Room for its 20 entries from the start.
const std::unordered_map<std::string, std::string, TypeWordHash,
                         std::equal_to<>>
    PRIMITIVE_TYPES(
        {
            {"date", "date"},       {"number", "number"},
            {"string", "string"},   {"multiple", "multiple"},
            {"boolean", "boolean"}, {"bool", "boolean"},
            {"int", "number"},      {"uint", "number"},
            {"float32", "number"},  {"float64", "number"},
            {"int32", "number"},    {"int64", "number"},
            {"uint32", "number"},   {"uint64", "number"},
            {"int8", "number"},     {"int16", "number"},
            {"uint8", "number"},    {"uint16", "number"},
            {"byte", "number"},     {"rune", "number"},
        },
        20);

namespace {

// Every key of PRIMITIVE_TYPES is an ASCII word of at most this many bytes
// ("multiple").
constexpr size_t kLongestPrimitiveKey = 8;

// The hidden, label and readonly lines in entry order. Each comes at most
// once, since an object literal may not repeat a property; the label is the
// first value of the first "label" entry that has one.
void AppendEntryLines(std::string& out, const Entries& entries) {
  bool hidden = false, label = false, readonly = false;
  for (const Metadata& entry : entries) {
    if (entry.Name == "hidden" && !hidden) {
      hidden = true;
      out += "  hidden: true,\n";
    } else if (entry.Name == "label" && !label && !entry.Values.empty()) {
      label = true;
      out += "  russian: \"";
      utils::AppendJsString(out, entry.Values.front(), '"');
      out += "\",\n";
    } else if (entry.Name == "readonly" && !readonly) {
      readonly = true;
      out += "  readonly: true,\n";
    }
  }
}

// "[]" when no "field" entry has values, else the last such entry's values
// as a list of single-quoted strings.
void AppendNestedFieldList(std::string& out, const Entries& entries) {
  const Metadata* last = nullptr;
  for (const Metadata& entry : entries)
    if (entry.Name == "field" && !entry.Values.empty()) last = &entry;
  out += '[';
  if (last) {
    bool first = true;
    for (const std::string& value : last->Values) {
      out += first ? "'" : ", '";
      utils::AppendJsString(out, value, '\'');
      out += '\'';
      first = false;
    }
  }
  out += ']';
}

}  // namespace

std::string Field::Generate() const {
  std::string text;
  Generate(text);
  return text;
}

void Field::Generate(std::string& out) const {
  out += "{\n";
  AppendEntryLines(out, Medatada);
  if (Type.starts_with("[]")) out += "  many: true,\n";
  GenerateType(out);
  out += "\n}";
}

const std::string* PrimitiveName(std::string_view type) {
  char buffer[kLongestPrimitiveKey];
  std::optional<std::string_view> lowered = utils::ToLowerAscii(type, buffer);
  if (!lowered) return nullptr;
  auto primitive = PRIMITIVE_TYPES.find(*lowered);
  return primitive == PRIMITIVE_TYPES.end() ? nullptr : &primitive->second;
}

bool IsPrimitive(std::string_view type) { return PrimitiveName(type); }

std::string Field::GenerateType() const {
  std::string text;
  GenerateType(text);
  return text;
}

void Field::GenerateType(std::string& out) const {
  if (const std::string* primitive = PrimitiveName(Type)) {
    out += "  type: {\n    primitive: \"";
    out += *primitive;
    out += "\",\n  },";
    return;
  }
  out += "  type: {\n    nested: {\n      values: [],\n      field: ";
  AppendNestedFieldList(out, Medatada);
  out += "\n    }, \n  },";
}

}  // namespace entities
