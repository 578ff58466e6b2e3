#pragma once
// The struct listing: one name for every declaration line of the models file.

#include <optional>
#include <string>
#include <vector>

#include "utils/declaration_places.h"
#include "utils/declarations.h"
#include "utils/file_identity.h"
#include "utils/open_file.h"

namespace utils {

/// The names a listing gives and where each one's declaration line begins,
/// counted from the first byte the listing read.
struct StructListing {
  std::vector<std::string> names;
  std::vector<DeclarationPlace> places;  // places[i]: the line of names[i]
};

/// Reads `file` from its current position to its end and lists the struct
/// names it declares (declarations.h) in file order; a name may occur twice.
/// With `copy` set, every byte read is written to it as well, so the places
/// are the copy's. Ends the run (Fatal "Failed to read file with scanner:
/// <reason>") when the reading fails.
StructListing ReadStructListing(const OpenFile& file,
                                std::optional<OpenFile>* copy);

/// ReadStructListing's names alone.
std::vector<std::string> ListStructs(const OpenFile& file,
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

/// ListModels' names alone; with `copy` given, the copy goes there (a
/// regular file leaves it empty).
std::vector<std::string> GetStructList(const std::string& filePath,
                                       std::optional<OpenFile>* copy = nullptr);

}  // namespace utils
