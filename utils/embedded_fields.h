#pragma once
// The fields that embedded types bring into a model, promoted as Go
// promotes them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/struct_block.h"

namespace utils {

/// The block of the first struct declared under a name in the models file,
/// or nullptr when no struct is.
using BlockLookup = std::function<const StructBlock*(std::string_view name)>;

/// The name of the struct of the same file that the line `entry` may embed
/// (a plain identifier; `gorm.Model` and other qualified names are not), or
/// nullptr.
const std::string* EmbeddedStructName(const SplitField& entry);

/// The fields of `model`, whose block is `block`, with every embedded type
/// expanded in place: `gorm.Model` stands for ID uint, CreatedAt time.Time,
/// UpdatedAt time.Time and DeletedAt gorm.DeletedAt; an identifier for the
/// fields of the block `lookup` gives, expanded in turn; a struct already
/// being expanded on that chain (the model itself included) and any other
/// type for nothing. A field brought in by an embedded line gets that line's
/// hidden and readonly entries after its own (an inner line's before an
/// outer one's). Of the fields with one name, the one fewest embeddings deep
/// stays, the first of those in line order, where it stands.
std::vector<entities::Field> ExpandEmbedded(std::string_view model,
                                            const StructBlock& block,
                                            const BlockLookup& lookup);

}  // namespace utils
