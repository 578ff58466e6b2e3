#pragma once
// The scan of one model's struct block.

#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/open_file.h"

namespace utils {

/// Reads `file` from its current position (its start) and returns the fields
/// of the struct block declared for `structName`, in line order.
///
/// The block starts at the first line whose declared name (as the listing
/// gives it, type groups included) equals `structName`; when none does, the
/// file changed since the listing, and the run ends (Fatal "Failed to find
/// struct: <name>", the name as ShownName writes it). From there the balance of
/// "{" minus "}" counts on whole lines; it ends the block when it falls to 0 or
/// below, the start line included (`type Flat struct{}` has no fields). Each
/// later line, trimmed, takes the first rule that fits:
///   1. empty or a "//" comment: nothing, balance unchanged;
///   2. balance 2 or more before it (inside a nested anonymous struct): only
///      the balance changes, so nested fields are not the model's;
///   3. beginning with "}": only the balance changes;
///   4. otherwise SplitStructField: its end of block ends the scan, else the
///      balance changes and its fields are kept.
/// No line after the end of the block is read. The caller keeps `file`
/// (neither rewound nor closed; its position is of no use afterwards). Ends
/// the run (Fatal) on a read failure before the end of the block ("Failed to
/// read file with scanner: <reason>") or on a broken struct tag.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName);

}  // namespace utils
