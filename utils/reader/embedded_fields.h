#pragma once
// The fields that embedded types bring into a model, promoted as Go
// promotes them.

#include <functional>
#include <vector>

#include "entities/field.h"
#include "utils/reader/split_struct_field.h"

namespace utils {

/// The block of the struct that an embedded type stands for (gorm.Model,
/// a struct of the same file, a type declared as one), each struct always
/// the same block; nullptr when the type stands for none.
using BlockLookup = std::function<StructBlock*(const TypeName& type)>;

/// The fields of the model whose block is `block`, with every embedded type
/// expanded in place: by the fields of the block `lookup` gives, expanded in
/// turn; a block already taken (the model itself included, and every block
/// met before) and a type that stands for none bring nothing. A field brought
/// in by an embedded line gets that line's hidden and readonly entries after
/// its own (an inner line's before an outer one's). Of the fields with one
/// name, the one fewest embeddings deep stays, the first of those in line
/// order, where it stands. The blocks are met a level of embedding at a time,
/// each level in line order; the first met that holds a broken tag ends the run
/// (Fatal "failed to parse struct tag: <reason>"). Every block met is marked
/// taken, and the fields that stay are moved out of it; of each block met
/// but `block`, the embedded types are dropped once read.
std::vector<entities::Field> ExpandEmbedded(StructBlock& block,
                                            const BlockLookup& lookup);

}  // namespace utils
