#pragma once
// The struct listing: one name for every struct type declared at the top
// level of the models file, read as Go's parser reads the declarations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "utils/name_list.h"
#include "utils/open_file.h"
#include "utils/reader/byte_source.h"

namespace utils {

/// The names a listing gives and where each declaration is, counted from
/// the first byte the listing read.
struct StructListing {
  /// Of each struct declaration, in file order, its listed name (`User`,
  /// `Pair[K any]`, `Point =`; a name may occur twice) and the offset of
  /// the identifier it declares.
  NameList names;
  std::vector<uint64_t> places;
  /// The other declarations that a struct may embed, by the identifier they
  /// declare, where it differs from the listed name (a generic or aliased
  /// struct) or the declaration is a type name (`type Other Base`); in file
  /// order.
  std::vector<std::string> otherNames;
  std::vector<uint64_t> otherPlaces;
};

/// Reads `bytes` from their start to their end and lists the struct
/// declarations. With `copy` set, every byte read is written to it as well, so
/// the places are the copy's. Ends the run (Fatal "Failed to read file with
/// scanner: <reason>") when the reading fails.
StructListing ReadStructListing(ModelsBytes bytes,
                                const std::optional<OpenFile>& copy);

struct ModelsFile;

/// Opens `filePath`, lists its structs and closes it; a models file that can
/// be read only once is copied on the way. Ends the run (Fatal) when the file
/// cannot be opened ("Failed to open a file: open <path>: <reason>") or
/// read, as ReadStructListing does.
ModelsFile GetStructList(const std::string& filePath);

}  // namespace utils
