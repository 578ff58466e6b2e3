#pragma once
// The models file of a run: its path, what the listing read of it and where
// each declaration stands, and how to tell that the file at the path still
// holds those bytes.

#include <optional>
#include <string>

#include "utils/open_file.h"
#include "utils/reader/declaration_places.h"
#include "utils/reader/file_identity.h"
#include "utils/reader/get_structs_list.h"

namespace utils {

struct ModelsFile {
  std::string path;  // as typed
  StructListing listing;
  /// Of a models file that can be read only once (models_copy.h), which
  /// every scan reads instead; the places are offsets into it.
  std::optional<OpenFile> copy;
  /// Of the regular file read, when a later change of it will show
  /// (IdentityBeforeReading): while the file at the path has it, the places
  /// are offsets into that file.
  std::optional<FileIdentity> identity;
  /// The listing's places by name, made for the first scan.
  std::optional<DeclarationIndex> index;
};

}  // namespace utils
