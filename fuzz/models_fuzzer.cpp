// Feeds arbitrary bytes through everything a run does with its models file
// after every listed model was ticked: the listing, each model's block scan
// on a file opened afresh, and the text of its service and scheme files,
// rendered in memory only.
//
// A fatal-log failure with one of the reader's own messages is how bad input
// is meant to end. Anything else aborts, so that libFuzzer keeps the input:
// a crash or sanitizer report, another exit status or message, a read
// failure in a scan after the listing read the whole file, or a listing,
// field or file text that breaks its contract.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/get_struct_fields.h"
#include "utils/get_structs_list.h"
#include "utils/open_file.h"

namespace {

constexpr std::string_view kTooLong =
    "Failed to read file with scanner: line too long\n";
constexpr std::string_view kTagErrors[] = {
    "failed to parse struct tag: bad syntax for struct tag key\n",
    "failed to parse struct tag: bad syntax for struct tag pair\n",
    "failed to parse struct tag: bad syntax for struct tag value\n",
};

[[noreturn]] void Finding(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "FINDING: %.*s: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The models file lives in memory; its /proc path opens it afresh, with its
// own position, as the run reopens the models file for every model.
const std::string& ModelsFilePath() {
  static const std::string path = [] {
    int fd = memfd_create("models.go", 0);
    if (fd < 0) Finding("memfd_create", "failed");
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

void WriteModelsFile(const uint8_t* data, size_t size) {
  int fd = std::stoi(ModelsFilePath().substr(sizeof("/proc/self/fd/") - 1));
  if (ftruncate(fd, 0) != 0) Finding("ftruncate", "failed");
  for (size_t done = 0; done < size;) {
    ssize_t written =
        pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (written <= 0) Finding("pwrite", "failed");
    done += static_cast<size_t>(written);
  }
}

void ExpectReaderFailure(const utils::Failure& failure, bool inScan) {
  if (failure.status != 1) Finding("status is not 1", failure.report);
  if (!inScan && failure.report == kTooLong) return;
  for (std::string_view text : kTagErrors)
    if (inScan && failure.report == text) return;
  Finding(inScan ? "unexpected scan failure" : "unexpected listing failure",
          failure.report);
}

std::optional<std::vector<std::string>> ListStructs() {
  try {
    return utils::GetStructList(ModelsFilePath());
  } catch (const utils::Failure& failure) {
    ExpectReaderFailure(failure, false);
    return std::nullopt;
  }
}

std::optional<std::vector<entities::Field>> ScanStruct(
    const std::string& name) {
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::OpenForReading(ModelsFilePath(), &errnum);
  if (!file) Finding("reopen failed", ModelsFilePath());
  try {
    return utils::GetStructFields(*file, name);
  } catch (const utils::Failure& failure) {
    ExpectReaderFailure(failure, true);
    return std::nullopt;
  }
}

void CheckName(const std::string& name) {
  if (name.empty()) Finding("listed an empty name", "");
  if (name.find('\n') != std::string::npos) Finding("name spans lines", name);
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
  WriteModelsFile(data, size);
  std::optional<std::vector<std::string>> names = ListStructs();
  if (!names) return 0;
  // A name listed twice scans the same block twice: once is enough here.
  for (const std::string& name :
       std::set<std::string>(names->begin(), names->end())) {
    CheckName(name);
    std::optional<std::vector<entities::Field>> fields = ScanStruct(name);
    if (!fields) continue;
    for (const entities::Field& field : *fields) CheckField(field);
    Render(name, *fields);
  }
  return 0;
}
