#pragma once
// The scan of one model: its struct's fields, with those of the types it
// embeds.

#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/open_file.h"
#include "utils/reader/declaration_places.h"

namespace utils {

/// Reads `file` from its current position (its start) and returns the fields
/// of the struct whose listed name is `structName`, as its first declaration
/// gives them, with its embedded types expanded (ExpandEmbedded,
/// embedded_fields.h); each struct of the same file from its own first
/// declaration. When no struct has that name, the file changed since the
/// listing, and the run ends (Fatal "Failed to find struct: <name>", the name
/// as ShownName writes it). The file is read forward once, only as far as
/// the last declaration needed; one passed before it is needed is read again
/// at its place (pread), so the file must be seekable then. The caller keeps
/// `file`. Ends the run (Fatal) on a read failure ("Failed to read file
/// with scanner: <reason>") or on a broken struct tag of a struct used.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName);

/// The same fields, for a `file` that holds the bytes the listing read, of
/// which `listed` gives the places: each spec is read at its place alone.
/// When the spec there is not that declaration after all, the scan is made
/// from the start.
std::vector<entities::Field> GetStructFields(OpenFile& file,
                                             std::string_view structName,
                                             const DeclarationIndex& listed);

}  // namespace utils
