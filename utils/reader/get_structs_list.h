#pragma once
// The struct listing: one name for every struct type declared at the top
// level of the models file, read as Go's parser reads the declarations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "utils/open_file.h"
#include "utils/reader/file_identity.h"

namespace utils {

/// The names a listing gives and where each declaration is, counted from
/// the first byte the listing read.
struct StructListing {
  /// Of each struct spec, in file order, its listed name (`User`,
  /// `Pair[K any]`, `Point =`; a name may occur twice) and the offset of
  /// the identifier it declares.
  std::vector<std::string> names;
  std::vector<uint64_t> places;
  /// The other specs that a struct may embed, by the identifier they
  /// declare, where it differs from the listed name (a generic or aliased
  /// struct) or the spec is a type name (`type Other Base`); in file order.
  std::vector<std::string> otherNames;
  std::vector<uint64_t> otherPlaces;
};

/// Reads `file` from its current position to its end and lists its struct
/// specs. With `copy` set, every byte read is written to it as well, so the
/// places are the copy's. Ends the run (Fatal "Failed to read file with
/// scanner: <reason>") when the reading fails.
StructListing ReadStructListing(const OpenFile& file,
                                std::optional<OpenFile>* copy);

/// What the listing read, kept for the scans after the form.
struct ModelsListing {
  StructListing structs;
  /// Of a models file that can be read only once (models_copy.h); the
  /// places are offsets into it.
  std::optional<OpenFile> copy;
  /// Of the regular file read, when a later change of it will show
  /// (IdentityBeforeReading): while the file at the path has it, the places
  /// are offsets into that file.
  std::optional<FileIdentity> identity;
};

/// Opens `filePath`, lists its structs and closes it; a models file that can
/// be read only once is copied on the way. Ends the run (Fatal) when the file
/// cannot be opened ("Failed to open a file: open <path>: <reason>") or
/// read, as ReadStructListing does.
ModelsListing ListModels(const std::string& filePath);

/// ListModels' names alone.
std::vector<std::string> GetStructList(const std::string& filePath);

}  // namespace utils
