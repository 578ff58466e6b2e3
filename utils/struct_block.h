#pragma once
// The lines of one struct block, read on from its declaration line.

#include <vector>

#include "utils/go_lexer.h"
#include "utils/line_reader.h"
#include "utils/split_struct_field.h"

namespace utils {

/// The outcomes of a block's field lines that give fields or embed a type,
/// in line order.
using StructBlock = std::vector<SplitField>;

/// Reads the block whose declaration line `reader` has just handed over,
/// with `lexer` at the start of the line after it. The block goes on while
/// the depth after the lines read (the declaration line included) is above
/// 0, so `type Flat struct{}` has no fields. Each line of it takes the first
/// rule that fits:
///   1. beginning inside a block comment or a raw string: nothing;
///   2. empty or a "//" comment once trimmed: nothing;
///   3. depth 2 or more before it (inside a nested anonymous struct): nothing,
///      so nested fields are not the model's;
///   4. beginning with "}" once trimmed: nothing;
///   5. otherwise SplitStructField of the trimmed line: its end of block ends
///      the block, and its fields or embedded type are kept.
/// Every line read is lexed, so `lexer` stands after the block's last line.
/// No line after the block is read. Ends the run (Fatal "Failed to read file
/// with scanner: <reason>") on a read failure before the end of the block,
/// or on a broken struct tag.
StructBlock ReadStructBlock(LineReader& reader, GoLexer& lexer);

}  // namespace utils
