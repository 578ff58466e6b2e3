#include "utils/get_structs_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "utils/failure.h"
#include "utils/line_reader.h"
#include "utils/models_copy.h"
#include "utils/models_file_failure.h"
#include "utils/platform.h"

namespace utils {
namespace {

// Listing a large file spends more time on page faults of the growing
// `names` than on the search. Once the first names show their density, room
// for the whole file is reserved (memory reserved but never filled costs
// nothing) and backed by huge pages where the system allows, which takes
// one page fault per 2 MiB instead of per 4 KiB. The cap bounds what a dense
// head of a huge file can ask for.
constexpr size_t kNamesToEstimateFrom = 1024;
constexpr double kMaxReservedNames = 1 << 22;

void ReserveForWholeFile(StructListing& listing, const LineReader& reader,
                         int fd) {
  std::vector<std::string>& names = listing.names;
  struct stat status;
  if (fstat(fd, &status) != 0 || reader.Consumed() == 0) return;
  double perByte = static_cast<double>(names.size()) / reader.Consumed();
  double estimate = perByte * static_cast<double>(status.st_size) * 1.25;
  if (estimate <= names.size()) return;
  auto reserved = static_cast<size_t>(std::min(estimate, kMaxReservedNames));
  names.reserve(reserved);
  listing.places.reserve(reserved);
  AdviseHugePages(names.data() + names.size(), names.data() + names.capacity());
  AdviseHugePages(listing.places.data() + listing.places.size(),
                  listing.places.data() + listing.places.capacity());
}

}  // namespace

StructListing ReadStructListing(const OpenFile& file,
                                std::optional<OpenFile>* copy) {
  LineReader reader(file);
  if (copy && *copy) reader.CopyTo((*copy)->fd, (*copy)->path);
  StructListing listing;
  DeclarationState state;
  while (std::optional<Declaration> declaration =
             NextDeclaration(reader, state)) {
    listing.names.emplace_back(declaration->name);
    // A declaration line leaves the group state as it found it.
    listing.places.push_back({reader.LineStart(), state.inGroup});
    if (listing.names.size() == kNamesToEstimateFrom)
      ReserveForWholeFile(listing, reader, file.fd);
  }
  FailIfReadingFailed(reader);
  return listing;
}

std::vector<std::string> ListStructs(const OpenFile& file,
                                     std::optional<OpenFile>* copy) {
  return ReadStructListing(file, copy).names;
}

ModelsListing ListModels(const std::string& filePath) {
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(filePath, &errnum);
  if (!file) FailOpening(SystemErrorText("open", filePath, errnum));
  ModelsListing listing;
  listing.copy = MakeModelsCopy(*file);
  if (!listing.copy) listing.identity = IdentityBeforeReading(file->fd);
  listing.structs = ReadStructListing(*file, &listing.copy);
  return listing;
}

std::vector<std::string> GetStructList(const std::string& filePath,
                                       std::optional<OpenFile>* copy) {
  ModelsListing listing = ListModels(filePath);
  if (copy) *copy = std::move(listing.copy);
  return std::move(listing.structs.names);
}

}  // namespace utils
