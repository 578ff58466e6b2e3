#pragma once
// The scan of one model's struct block.

#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/open_file.h"

namespace utils {

/// Reads `file` from its start and returns the fields of the struct block
/// declared for `structName`, in line order; empty when no line declares it.
/// The caller keeps `file` (it is neither rewound nor closed). Ends the run
/// (Fatal) on a read failure or a broken struct tag.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName);

}  // namespace utils
