#include "utils/get_struct_fields.h"

namespace utils {

std::vector<entities::Field> GetStructFields(OpenFile&, std::string_view) { return {}; }

}  // namespace utils
