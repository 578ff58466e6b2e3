#include "entities/field.h"

#include "utils/js_string.h"
#include "utils/unicode.h"

namespace entities {

const std::map<std::string, std::string, std::less<>> PRIMITIVE_TYPES = {
    {"date", "date"},         {"number", "number"},   {"string", "string"},
    {"multiple", "multiple"}, {"boolean", "boolean"}, {"bool", "boolean"},
    {"int", "number"},        {"uint", "number"},     {"float32", "number"},
    {"float64", "number"},    {"int32", "number"},    {"int64", "number"},
    {"uint32", "number"},     {"uint64", "number"},   {"int8", "number"},
    {"int16", "number"},      {"uint8", "number"},    {"uint16", "number"},
    {"byte", "number"},       {"rune", "number"},
};

namespace {

// The hidden, label and readonly lines in entry order. Each comes at most
// once, since an object literal may not repeat a property; the label is the
// first value of the first "label" entry that has one.
std::string EntryLines(const Entries& entries) {
  std::string lines;
  bool hidden = false, label = false, readonly = false;
  for (const Metadata& entry : entries) {
    if (entry.Name == "hidden" && !hidden) {
      hidden = true;
      lines += "  hidden: true,\n";
    } else if (entry.Name == "label" && !label && !entry.Values.empty()) {
      label = true;
      lines += "  russian: \"" +
               utils::EscapeJsString(entry.Values.front(), '"') + "\",\n";
    } else if (entry.Name == "readonly" && !readonly) {
      readonly = true;
      lines += "  readonly: true,\n";
    }
  }
  return lines;
}

// "[]" when no "field" entry has values, else the last such entry's values
// as a list of single-quoted strings.
std::string NestedFieldList(const Entries& entries) {
  std::string list = "[]";
  for (const Metadata& entry : entries) {
    if (entry.Name != "field" || entry.Values.empty()) continue;
    list.assign(1, '[');
    for (size_t i = 0; i < entry.Values.size(); ++i) {
      if (i > 0) list += ", ";
      list += '\'';
      list += utils::EscapeJsString(entry.Values[i], '\'');
      list += '\'';
    }
    list += "]";
  }
  return list;
}

}  // namespace

std::string Field::Generate() const {
  std::string text = "{\n" + EntryLines(Medatada);
  if (Type.starts_with("[]")) text += "  many: true,\n";
  text += GenerateType();
  text += "\n}";
  return text;
}

const std::string* PrimitiveName(std::string_view type) {
  auto primitive = PRIMITIVE_TYPES.find(utils::ToLower(type));
  return primitive == PRIMITIVE_TYPES.end() ? nullptr : &primitive->second;
}

bool IsPrimitive(std::string_view type) { return PrimitiveName(type); }

std::string Field::GenerateType() const {
  if (const std::string* primitive = PrimitiveName(Type))
    return "  type: {\n    primitive: \"" + *primitive + "\",\n  },";
  return "  type: {\n    nested: {\n      values: [],\n      field: " +
         NestedFieldList(Medatada) + "\n    }, \n  },";
}

}  // namespace entities
