#include "utils/reader/get_structs_list.h"

#include <algorithm>

#include "utils/failure.h"
#include "utils/platform.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_copy.h"
#include "utils/reader/models_file.h"
#include "utils/reader/models_file_failure.h"
#include "utils/reader/type_declarations.h"

namespace utils {
namespace {

// Listing a large file spends more time on page faults of the growing
// listing than on the search. Once the first names show their density, room
// for the whole file is reserved (memory reserved but never filled costs
// nothing) and backed by huge pages where the system allows, which takes
// one page fault per 2 MiB instead of per 4 KiB. The caps bound what a dense
// head of a huge file, or one of long names, can ask for (the address space
// may be limited).
constexpr size_t kNamesToEstimateFrom = 1024;
constexpr double kMaxReservedNames = 1 << 22;
constexpr double kMaxReservedText = 1 << 26;

void ReserveForWholeFile(StructListing& listing, uint64_t consumed,
                         std::optional<uint64_t> size) {
  NameList& names = listing.names;
  if (!size || consumed == 0) return;
  double perByte = static_cast<double>(names.size()) / consumed;
  double estimate = perByte * static_cast<double>(*size) * 1.25;
  if (estimate <= names.size()) return;
  double reserved = std::min(estimate, kMaxReservedNames);
  double bytesPerName = static_cast<double>(names.TextSize()) / names.size();
  names.Reserve(
      static_cast<size_t>(reserved),
      static_cast<size_t>(std::min(reserved * bytesPerName, kMaxReservedText)));
  listing.places.reserve(static_cast<size_t>(reserved));
  AdviseHugePages(listing.places.data() + listing.places.size(),
                  listing.places.data() + listing.places.capacity());
}

}  // namespace

StructListing ReadStructListing(ModelsBytes bytes,
                                const std::optional<OpenFile>& copy) {
  ByteSource source = bytes.FromStart();
  LineReader lines(source);
  if (copy) lines.CopyTo(copy->fd, copy->path);
  TokenStream tokens(lines);
  DeclarationReader declarations(tokens);
  StructListing listing;
  auto listed = [&] {
    if (listing.names.size() == kNamesToEstimateFrom)
      ReserveForWholeFile(listing, lines.Consumed(), source.Size());
  };
  for (;;) {
    std::string_view name;
    uint64_t offset = 0;
    if (declarations.NextPlainHead(name, offset)) {
      listing.names.Add(name);
      listing.places.push_back(offset);
      tokens.SkipBody();
      listed();
      continue;
    }
    std::optional<TypeSpec> spec = declarations.Next(nullptr);
    if (!spec) break;
    if (spec->kind == TypeSpec::Kind::kStruct) {
      if (spec->listedName != spec->name && !spec->name.empty()) {
        listing.otherNames.push_back(spec->name);
        listing.otherPlaces.push_back(spec->offset);
      }
      listing.names.Add(spec->listedName);
      listing.places.push_back(spec->offset);
      listed();
    } else if (spec->kind == TypeSpec::Kind::kNamed) {
      listing.otherNames.push_back(std::move(spec->name));
      listing.otherPlaces.push_back(spec->offset);
    }
  }
  if (!lines.Error().empty()) FailReading(lines.Error());
  return listing;
}

ModelsFile GetStructList(const std::string& filePath) {
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(filePath, &errnum);
  if (!file) FailOpening(SystemErrorText("open", filePath, errnum));
  ModelsFile models;
  models.path = filePath;
  models.copy = MakeModelsCopy(*file);
  if (!models.copy) models.identity = IdentityBeforeReading(file->fd);
  models.listing = ReadStructListing(ModelsBytes::OfFile(*file), models.copy);
  return models;
}

}  // namespace utils
