#pragma once
// The scan of one model's struct block.

#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/declaration_places.h"
#include "utils/open_file.h"

namespace utils {

/// Reads `file` from its current position (its start) and returns the fields
/// of the struct block declared for `structName`, in line order.
///
/// The block starts at the first line whose declared name (as the listing
/// gives it, type groups included) equals `structName`; when none does, the
/// file changed since the listing, and the run ends (Fatal "Failed to find
/// struct: <name>", the name as ShownName writes it). Its lines are read by
/// ReadStructBlock (struct_block.h), and its embedded types expanded by
/// ExpandEmbedded (embedded_fields.h), each struct of the same file from its
/// own first declaration. The file is read forward once; a struct declared
/// above the one that embeds it is read again at its declaration's place, so
/// the file must be seekable then (a regular file or the listing's copy is).
/// Only the lines up to the end of the last block needed are read. The
/// caller keeps `file` (neither rewound nor closed; its position is of no use
/// afterwards). Ends the run (Fatal) on a read failure before then ("Failed
/// to read file with scanner: <reason>", "lseek <path>: <reason>" for a file
/// that cannot be read again) or on a broken struct tag.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName);

/// The same fields, for a `file` that holds the bytes the listing read, of
/// which `listed` gives the first declaration places: the scan starts at the
/// place of `structName` instead of the first line, and a struct declared
/// above it is read at its place. The lines read from there on, the fields
/// and the failures are those of a scan from the start. When the line there
/// is not that declaration after all, the scan is made from the start.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName,
                                             const FirstDeclarations& listed);

}  // namespace utils
