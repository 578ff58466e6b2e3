// The models file reader's throughput against plain reads of the same file
// (the machine's limit for a reader that goes through read(2)): bytes/s for
// each, and the ratio to the plain read printed at the end.
//
// Usage: reader_bench MODELS_FILE [benchmark flags]. The file should be in
// the page cache; the first iteration puts it there.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/models_arg.h"
#include "bench/ratio_reporter.h"
#include "utils/open_file.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"
#include "utils/reader/go_tokens.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_file.h"

namespace {

utils::OpenFile Open() {
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::OpenForReading(bench::ModelsPath(), &errnum);
  if (!file) std::abort();
  return std::move(*file);
}

int64_t FileSize() {
  struct stat status;
  return stat(bench::ModelsPath().c_str(), &status) == 0 ? status.st_size : 0;
}

// Baseline: read(2) through a buffer of the reader's size, as cat does.
void BM_PlainRead(benchmark::State& state) {
  std::vector<char> buffer(utils::kLineBufferSize);
  for (auto _ : state) {
    utils::OpenFile file = Open();
    while (read(file.fd, buffer.data(), buffer.size()) > 0) {
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * FileSize());
}

// Baseline: the plain read with every line feed found, the least a line
// reader does.
void BM_PlainReadLines(benchmark::State& state) {
  std::vector<char> buffer(utils::kLineBufferSize);
  int64_t lines = 0;
  for (auto _ : state) {
    utils::OpenFile file = Open();
    ssize_t got;
    while ((got = read(file.fd, buffer.data(), buffer.size())) > 0) {
      const char* at = buffer.data();
      const char* end = at + got;
      while (const void* feed = std::memchr(at, '\n', end - at)) {
        ++lines;
        at = static_cast<const char*>(feed) + 1;
      }
    }
  }
  benchmark::DoNotOptimize(lines);
  state.SetBytesProcessed(state.iterations() * FileSize());
}

void BM_LineReaderNext(benchmark::State& state) {
  int64_t lines = 0;
  for (auto _ : state) {
    utils::OpenFile file = Open();
    utils::ByteSource source = utils::ByteSource::OfFile(file);
    utils::LineReader reader(source);
    while (std::optional<utils::LineChunk> chunk = reader.NextLines())
      lines += std::count(chunk->text.begin(), chunk->text.end(), '\n');
  }
  state.SetBytesProcessed(state.iterations() * FileSize());
  state.SetItemsProcessed(lines);
}

void BM_LineReaderNextTopLevel(benchmark::State& state) {
  int64_t lines = 0;
  for (auto _ : state) {
    utils::OpenFile file = Open();
    utils::ByteSource source = utils::ByteSource::OfFile(file);
    utils::LineReader reader(source);
    utils::TokenStream tokens(reader);
    while (tokens.SkipToTypeDeclaration()) {
      tokens.Take();
      ++lines;
    }
  }
  state.SetBytesProcessed(state.iterations() * FileSize());
  state.SetItemsProcessed(lines);
}

void BM_GetStructList(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(utils::GetStructList(bench::ModelsPath()));
  state.SetBytesProcessed(state.iterations() * FileSize());
}

// The scan for the file's last model reads all of it, as the run's scans
// do on average for half of it.
void BM_GetStructFieldsOfLast(benchmark::State& state) {
  std::string last(
      utils::GetStructList(bench::ModelsPath()).listing.names.back());
  for (auto _ : state) {
    utils::OpenFile file = Open();
    utils::ModelsBytes bytes = utils::ModelsBytes::OfFile(file);
    benchmark::DoNotOptimize(utils::ScanModel(bytes, last, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * FileSize());
}

BENCHMARK(BM_PlainRead);
BENCHMARK(BM_PlainReadLines);
BENCHMARK(BM_LineReaderNext);
BENCHMARK(BM_LineReaderNextTopLevel);
BENCHMARK(BM_GetStructList);
BENCHMARK(BM_GetStructFieldsOfLast);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::ModelsPath(argc, argv);
  bench::RatioReporter reporter("BM_PlainRead");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios("Time relative to a plain read of the file");
  benchmark::Shutdown();
  return 0;
}
