#pragma once
// The lines of one struct block, read on from its declaration line.

#include <vector>

#include "utils/declarations.h"
#include "utils/go_lexer.h"
#include "utils/line_reader.h"
#include "utils/split_struct_field.h"

namespace utils {

/// The outcomes of a block's field lines that give fields or embed a type,
/// in line order.
using StructBlock = std::vector<SplitField>;

/// Reads the block of `declaration`, the line `reader` has just handed over,
/// with `lexer` at the start of the line after it.
///
/// A struct declared on one line (OneLineBody) is read from that line
/// alone: its body is cut at each ";" in code outside braces
/// (CutAtSemicolons), and each piece, trimmed, is read as a field line by
/// SplitStructField, where a piece that would end a block gives nothing and
/// the next is read: `type P struct { A int; 1; B string }` gives A and B.
///
/// Otherwise the block goes on while the depth after the lines read (the
/// declaration line included) is above 0, so `type Flat struct{}` has no
/// fields. Each line of it takes the first rule that fits:
///   1. beginning inside a raw string, or at depth 2 or more (inside a nested
///      anonymous struct, whose fields are not the model's): nothing;
///   2. with its comments taken out (WithoutComments: `X /* x */ int` reads
///      as `X int`, a line that begins inside a block comment from after its
///      "*/") and trimmed, empty or beginning with "}": nothing;
///   3. otherwise SplitStructField of that text: its end of block ends the
///      block, and its fields or embedded type are kept.
/// Every line read is lexed, so `lexer` stands after the block's last line.
/// No line after the block is read. Ends the run (Fatal "Failed to read file
/// with scanner: <reason>") on a read failure before the end of the block,
/// or on a broken struct tag.
StructBlock ReadStructBlock(LineReader& reader, GoLexer& lexer,
                            const Declaration& declaration);

}  // namespace utils
