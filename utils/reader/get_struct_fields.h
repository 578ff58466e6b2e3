#pragma once
// The scan of one model: its struct's fields, with those of the types it
// embeds.

#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/reader/byte_source.h"
#include "utils/reader/declaration_places.h"
#include "utils/reader/models_file.h"

namespace utils {

/// Opens the models file afresh for one model (the listing's copy for a
/// file read once, the path otherwise, refusing what is no regular file:
/// OpenFileToScan), returns the fields of the struct listed as
/// `structName` (ScanModel) and closes it again. The listing's places are
/// used while the file at the path is the one the listing read; otherwise
/// it is read as it is now. Ends the run (Fatal "Failed to open file:
/// <reason>") when the file cannot be opened, and as ScanModel does.
std::vector<entities::Field> GetStructFields(ModelsFile& models,
                                             std::string_view structName);

/// The fields of the struct whose listed name is `structName` in `bytes`,
/// as its first declaration gives them, with its embedded types expanded
/// (ExpandEmbedded, embedded_fields.h), each struct of the same file from
/// its own first declaration. Each declaration is read at its place: the place
/// `listed` gives, for bytes the listing read; without `listed`, or when
/// the declaration there is not the one sought after all, the place a reading
/// forward from the start finds, which goes only as far as the last
/// declaration needed. When no struct has that name, the file changed since
/// the listing, and the run ends (Fatal "Failed to find struct: <name>",
/// the name as ShownName writes it). Ends the run (Fatal) on a read failure
/// ("Failed to read file with scanner: <reason>") or on a broken struct tag
/// of a struct used.
std::vector<entities::Field> ScanModel(ModelsBytes& bytes,
                                       std::string_view structName,
                                       const DeclarationIndex* listed);

}  // namespace utils
