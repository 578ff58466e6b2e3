// Feeds arbitrary bytes through everything a run does with its models file
// after every listed model was ticked: the listing, each model's block scan
// on a file opened afresh (or, for a third of the inputs, read once through
// a pipe and scanned from the listing's copy), and the text of its service
// and scheme files, rendered in memory only.
//
// A fatal-log failure with one of the reader's own messages is how bad input
// is meant to end. Anything else aborts, so that libFuzzer keeps the input:
// a crash or sanitizer report, another exit status or message, a listing or
// scan that differs from a plain reading of the same text (fuzz/reference.h),
// a trim that is not the definition's (fuzz/trim_check.h), a field or file
// text that breaks its contract (a name that is no identifier, is
// __proto__ or comes twice, a word with a blank or tab).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "entities/field.h"
#include "fuzz/layout.h"
#include "fuzz/reference.h"
#include "fuzz/trim_check.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/go_identifier.h"
#include "utils/open_file.h"
#include "utils/reader/declaration_places.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_copy.h"
#include "utils/reader/models_file.h"
#include "utils/reader/reading_bounds.h"
#include "utils/shown_name.h"
#include "utils/unicode.h"

namespace {

constexpr std::string_view kTagErrors[] = {
    "failed to parse struct tag: bad syntax for struct tag key\n",
    "failed to parse struct tag: bad syntax for struct tag pair\n",
    "failed to parse struct tag: bad syntax for struct tag value\n",
};

constexpr size_t kMaxScans = 64;

[[noreturn]] void Finding(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "FINDING: %.*s: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The number of the first line of `text` over the line reader's bound, as
// its failure names it.
uint64_t FirstLongLine(std::string_view text) {
  uint64_t number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    size_t feed = text.find('\n', start);
    size_t end = feed == std::string_view::npos ? text.size() : feed;
    if (end - start > utils::kMaxLineLength) return number;
    start = end + 1;
  }
  return 0;
}

// The models file lives in memory; its /proc path opens it afresh, with its
// own position, as the run reopens the models file for every model.
struct MemoryFile {
  int fd = -1;
  std::string path;
};

const MemoryFile& ModelsFile() {
  static const MemoryFile file = [] {
    int fd = memfd_create("models.go", 0);
    if (fd < 0) Finding("memfd_create", "failed");
    return MemoryFile{fd, "/proc/self/fd/" + std::to_string(fd)};
  }();
  return file;
}

void WriteModelsFile(std::string_view text) {
  int fd = ModelsFile().fd;
  if (ftruncate(fd, 0) != 0) Finding("ftruncate", "failed");
  for (size_t done = 0; done < text.size();) {
    ssize_t written = pwrite(fd, text.data() + done, text.size() - done,
                             static_cast<off_t>(done));
    if (written <= 0) Finding("pwrite", "failed");
    done += static_cast<size_t>(written);
  }
}

// The listing of `text` read once, through a pipe, as `vuegen <(...)`
// reads it; `copy` gets what it kept for the scans. Nothing when the pipe
// cannot hold the whole text at once.
std::optional<utils::StructListing> ListThroughPipe(
    std::string_view text, std::optional<utils::OpenFile>* copy) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) Finding("pipe2", "failed");
  utils::OpenFile readEnd(fds[0], "models.go");
  utils::OpenFile writeEnd(fds[1], "models.go");
  int capacity = fcntl(fds[1], F_SETPIPE_SZ,
                       static_cast<int>(std::max<size_t>(text.size(), 4096)));
  if (capacity < 0 || static_cast<size_t>(capacity) < text.size())
    return std::nullopt;
  if (!text.empty() && write(fds[1], text.data(), text.size()) !=
                           static_cast<ssize_t>(text.size()))
    Finding("write to the pipe", "short");
  writeEnd = utils::OpenFile(-1, "");
  *copy = utils::MakeModelsCopy(readEnd);
  if (!*copy) Finding("no copy of a pipe", "");
  utils::StructListing listing =
      utils::ReadStructListing(utils::ModelsBytes::OfFile(readEnd), *copy);
  struct stat status;
  if (fstat((*copy)->fd, &status) != 0 ||
      static_cast<size_t>(status.st_size) != text.size())
    Finding("the copy is not the whole text", "");
  return listing;
}

// How reading ended: the fields, or the failure's status and report.
struct Outcome {
  std::vector<entities::Field> fields;
  int status = 0;
  std::string report;
};

template <typename Read>
Outcome Catching(Read read) {
  Outcome outcome;
  try {
    outcome.fields = read();
  } catch (const utils::Failure& failure) {
    outcome.status = failure.status;
    outcome.report = failure.report;
  }
  return outcome;
}

bool SameFields(const std::vector<entities::Field>& a,
                const std::vector<entities::Field>& b) {
  auto same = [](const entities::Field& x, const entities::Field& y) {
    if (x.Name != y.Name || x.Type != y.Type ||
        x.Medatada.size() != y.Medatada.size())
      return false;
    for (size_t i = 0; i < x.Medatada.size(); ++i)
      if (x.Medatada.All()[i].Name != y.Medatada.All()[i].Name ||
          x.Medatada.All()[i].Values != y.Medatada.All()[i].Values)
        return false;
    return true;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

void CheckListing(const std::optional<fuzz::ReferenceFile>& plain,
                  const std::vector<std::string>& names) {
  if (!plain) Finding("a line over the bound was listed past", "");
  std::vector<std::string> expected = fuzz::ReferenceListing(*plain);
  if (names != expected) {
    std::string both;
    for (const std::string& name : names) both += "[" + name + "]";
    both += " against ";
    for (const std::string& name : expected) both += "[" + name + "]";
    Finding("listing differs from the plain reading", both);
  }
  for (const std::string& name : names) {
    if (name.empty()) Finding("listed an empty name", "");
  }
}

// A scan ends in its fields or in a broken tag's message, as the plain
// reading of the same lines does. The listing read the whole file, so no
// line can be over the bound.
Outcome ScanStruct(const fuzz::ReferenceFile& plainFile,
                   const std::string& name,
                   const std::optional<utils::OpenFile>& copy,
                   const utils::DeclarationIndex& listed) {
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::ReopenModels(ModelsFile().path, copy, &errnum);
  if (!file) Finding("reopen failed", ModelsFile().path);
  Outcome real = Catching([&] {
    utils::ModelsBytes bytes = utils::ModelsBytes::OfFile(*file);
    return utils::ScanModel(bytes, name, nullptr);
  });
  // From the listing's places, each declaration read at its own.
  file = utils::ReopenModels(ModelsFile().path, copy, &errnum);
  if (!file) Finding("reopen failed", ModelsFile().path);
  Outcome placed = Catching([&] {
    utils::ModelsBytes bytes = utils::ModelsBytes::OfFile(*file);
    return utils::ScanModel(bytes, name, &listed);
  });
  if (placed.report != real.report || !SameFields(placed.fields, real.fields))
    Finding("a scan from the places differs from one from the start", name);
  // The plain reading walks every chain of embedded types, which may be too
  // many: then only the real scan's own contract is checked.
  bool walked = true;
  Outcome plain = Catching([&] {
    std::optional<std::vector<entities::Field>> fields =
        fuzz::ReferenceFields(plainFile, name);
    walked = fields.has_value();
    return fields ? std::move(*fields) : std::vector<entities::Field>{};
  });
  if (walked &&
      (real.report != plain.report || !SameFields(real.fields, plain.fields)))
    Finding("scan differs from the plain reading", name + "\n" + real.report);
  if (!real.report.empty() &&
      (real.status != 1 ||
       std::find(std::begin(kTagErrors), std::end(kTagErrors), real.report) ==
           std::end(kTagErrors)))
    Finding("unexpected scan failure", real.report);
  return real;
}

// A name the file does not declare, as when it was edited after the
// listing: the scan ends the run with the name shown escaped, even when it
// holds bytes that would drive a terminal.
void ScanGone(const std::vector<std::string>& names,
              const std::optional<utils::OpenFile>& copy) {
  std::string gone = (names.empty() ? "Gone" : names.front()) + "\x1b[\xff";
  if (std::find(names.begin(), names.end(), gone) != names.end()) return;
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::ReopenModels(ModelsFile().path, copy, &errnum);
  if (!file) Finding("reopen failed", ModelsFile().path);
  Outcome real = Catching([&] {
    utils::ModelsBytes bytes = utils::ModelsBytes::OfFile(*file);
    return utils::ScanModel(bytes, gone, nullptr);
  });
  // The search for a start line reads no tag and meets no line over the
  // bound (the listing read them all), so this is the only way it ends.
  if (real.status != 1 ||
      real.report != "Failed to find struct: " + utils::ShownName(gone) + "\n")
    Finding("unexpected end of a scan for a gone struct", real.report);
}

// The name is an identifier, given once in a model; the type is not empty.
void CheckFields(const std::vector<entities::Field>& fields) {
  std::set<std::string> names;
  for (const entities::Field& field : fields) {
    if (field.Type.empty()) Finding("field with an empty type", field.Name);
    if (!utils::IsGoIdentifier(field.Name))
      Finding("field name is no identifier", field.Name);
    // As a key of the scheme object it would set the prototype.
    if (field.Name == "__proto__") Finding("field named __proto__", "");
    if (!names.insert(field.Name).second)
      Finding("field name given twice", field.Name);
  }
}

void CheckText(std::string_view text, std::string_view head,
               std::string_view tail, std::string_view what) {
  if (!text.starts_with(head) || !text.ends_with(tail))
    Finding(what, text.substr(0, 200));
}

void Render(const std::string& name,
            const std::vector<entities::Field>& fields) {
  CheckText(generation::ServiceText(name), "import { GetAll, Create, ",
            "\t\treturn await Count()\n\t}\n}\n", "service text");
  CheckText(generation::SchemeText(name, fields),
            "<script setup lang=\"ts\">\n", "\t</main>\n</template>\n",
            "scheme text");
}

}  // namespace

// The entry libFuzzer and the replay call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::LayOut(data, size);
  WriteModelsFile(text);
  std::optional<fuzz::ReferenceFile> plain = fuzz::ReadReference(text);
  utils::StructListing listing;
  std::optional<utils::OpenFile> copy;
  std::string listedAs = ModelsFile().path;
  try {
    std::optional<utils::StructListing> once;
    if (size % 3 == 1) {
      listedAs = "models.go";  // the pipe's name
      once = ListThroughPipe(text, &copy);
      if (!once) listedAs = ModelsFile().path;
    }
    listing = once ? std::move(*once)
                   : utils::GetStructList(ModelsFile().path).listing;
  } catch (const utils::Failure& failure) {
    std::string tooLong =
        "Failed to read file with scanner: " +
        utils::LineTooLongText(listedAs, FirstLongLine(text)) + "\n";
    if (failure.status != 1 || failure.report != tooLong)
      Finding("unexpected listing failure", failure.report);
    if (plain) Finding("listing failed on lines within the bound", "");
    return 0;
  }
  const std::vector<std::string> names(listing.names.begin(),
                                       listing.names.end());
  CheckListing(plain, names);
  const utils::DeclarationIndex listed = utils::IndexDeclarations(listing);
  // Every line is trimmed on its way to a name, a field or a tag entry.
  // A run of leading blanks trims the same whatever its length, so the
  // widened first line is checked with at most 16 of them: the check of
  // 64 KiB of blanks on every input would halve the executions.
  // Lines met before (the layout's padding comes back with most inputs)
  // are not checked again.
  static std::unordered_set<size_t> checked;
  if (checked.size() > 1'000'000) checked.clear();
  for (std::string_view rest = text; !rest.empty();) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    size_t blanks = std::min(line.find_first_not_of(' '), line.size());
    if (blanks > 16) line.remove_prefix(blanks - 16);
    if (!checked.insert(std::hash<std::string_view>{}(line)).second) continue;
    if (!fuzz::IsTrimOf(line, utils::Trim(line)))
      Finding("trim is not the definition's", line);
  }
  // A name listed twice scans the same block twice: once is enough here.
  // Each scan reads the file from its start, so an input dense with
  // declarations would take time quadratic in its size; the first names
  // reach every path the others would.
  std::set<std::string> scanned;
  for (const std::string& name : names) {
    if (scanned.size() == kMaxScans) break;
    if (!scanned.insert(name).second) continue;
    Outcome scan = ScanStruct(*plain, name, copy, listed);
    if (!scan.report.empty()) continue;
    CheckFields(scan.fields);
    Render(name, scan.fields);
  }
  ScanGone(names, copy);
  return 0;
}
