#include "entities/field.h"

namespace entities {

const std::map<std::string, std::string, std::less<>> PRIMITIVE_TYPES = {
    {"date", "date"},      {"number", "number"},  {"string", "string"},
    {"multiple", "multiple"}, {"boolean", "boolean"}, {"bool", "boolean"},
    {"int", "number"},     {"uint", "number"},    {"float32", "number"},
    {"float64", "number"}, {"int32", "number"},   {"int64", "number"},
    {"uint32", "number"},  {"uint64", "number"},  {"int8", "number"},
    {"int16", "number"},   {"uint8", "number"},   {"uint16", "number"},
    {"byte", "number"},    {"rune", "number"},
};

std::string Field::Generate() const { return {}; }
std::string Field::GenerateType() const { return {}; }

}  // namespace entities
