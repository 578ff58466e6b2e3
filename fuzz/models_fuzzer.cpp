// Feeds arbitrary bytes through everything a run does with its models file
// after every listed model was ticked: the listing, each model's block scan
// on a file opened afresh, and the text of its service and scheme files,
// rendered in memory only.
//
// A fatal-log failure with one of the reader's own messages is how bad input
// is meant to end. Anything else aborts, so that libFuzzer keeps the input:
// a crash or sanitizer report, another exit status or message, a listing or
// scan that differs from a plain reading of the same text (fuzz/reference.h),
// a trim that is not the definition's (fuzz/trim_check.h), a field or file
// text that breaks its contract.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "fuzz/layout.h"
#include "fuzz/reference.h"
#include "fuzz/trim_check.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/get_struct_fields.h"
#include "utils/get_structs_list.h"
#include "utils/open_file.h"
#include "utils/unicode.h"

namespace {

constexpr std::string_view kTooLong =
    "Failed to read file with scanner: line too long\n";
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
      if (x.Medatada[i].Name != y.Medatada[i].Name ||
          x.Medatada[i].Values != y.Medatada[i].Values)
        return false;
    return true;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

void CheckListing(const std::optional<fuzz::ReferenceFile>& plain,
                  const std::vector<std::string>& names) {
  if (!plain) Finding("a line over the bound was listed past", "");
  if (names != fuzz::ReferenceListing(*plain))
    Finding("listing differs from the plain reading", "");
  for (const std::string& name : names) {
    if (name.empty()) Finding("listed an empty name", "");
  }
}

// A scan ends in its fields or in a broken tag's message, as the plain
// reading of the same lines does. The listing read the whole file, so no
// line can be over the bound.
Outcome ScanStruct(const fuzz::ReferenceFile& plainFile,
                   const std::string& name) {
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::OpenForReading(ModelsFile().path, &errnum);
  if (!file) Finding("reopen failed", ModelsFile().path);
  Outcome real = Catching([&] { return utils::GetStructFields(*file, name); });
  Outcome plain =
      Catching([&] { return fuzz::ReferenceFields(plainFile, name); });
  if (real.report != plain.report || !SameFields(real.fields, plain.fields))
    Finding("scan differs from the plain reading", name + "\n" + real.report);
  if (!real.report.empty() &&
      (real.status != 1 ||
       std::find(std::begin(kTagErrors), std::end(kTagErrors), real.report) ==
           std::end(kTagErrors)))
    Finding("unexpected scan failure", real.report);
  return real;
}

void CheckField(const entities::Field& field) {
  // The name and type are the first two blank-separated words of the line.
  for (const std::string& word : {field.Name, field.Type}) {
    if (word.empty()) Finding("field with an empty word", field.Name);
    if (word.find_first_of(" \n") != std::string::npos)
      Finding("field word holds a blank or line feed", word);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::LayOut(data, size);
  WriteModelsFile(text);
  std::optional<fuzz::ReferenceFile> plain = fuzz::ReadReference(text);
  std::vector<std::string> names;
  try {
    names = utils::GetStructList(ModelsFile().path);
  } catch (const utils::Failure& failure) {
    if (failure.status != 1 || failure.report != kTooLong)
      Finding("unexpected listing failure", failure.report);
    if (plain) Finding("listing failed on lines within the bound", "");
    return 0;
  }
  CheckListing(plain, names);
  // Every line is trimmed on its way to a name, a field or a tag entry.
  for (std::string_view line : plain->lines)
    if (!fuzz::IsTrimOf(line, utils::Trim(line)))
      Finding("trim is not the definition's", line);
  // A name listed twice scans the same block twice: once is enough here.
  // Each scan reads the file from its start, so an input dense with
  // declarations would take time quadratic in its size; the first names
  // reach every path the others would.
  std::set<std::string> scanned;
  for (const std::string& name : names) {
    if (scanned.size() == kMaxScans) break;
    if (!scanned.insert(name).second) continue;
    Outcome scan = ScanStruct(*plain, name);
    if (!scan.report.empty()) continue;
    for (const entities::Field& field : scan.fields) CheckField(field);
    Render(name, scan.fields);
  }
  return 0;
}
