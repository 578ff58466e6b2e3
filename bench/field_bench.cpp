// Field line parsing: the field declarations of a models
// file, in lines/s and bytes/s, against copying each line into a string
// (the least that makes a record owning its text).
//
// Usage: field_bench MODELS_FILE [benchmark flags].

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/models_arg.h"
#include "bench/ratio_reporter.h"
#include "utils/reader/get_structs_list.h"
#include "utils/reader/type_declarations.h"
#include "utils/unicode.h"

namespace {

constexpr size_t kMaxLines = 20000;

// The trimmed lines of the file's struct blocks that hold a field.
std::vector<std::string> FieldLines() {
  std::vector<std::string> fields;
  for (const std::string& line : bench::ModelsLines()) {
    std::string_view trimmed = utils::Trim(line);
    if (trimmed.size() < 2 || trimmed.starts_with("//") ||
        trimmed.starts_with("type ") || trimmed.front() == '}')
      continue;
    if (line.front() != '\t') continue;  // only lines inside a block
    fields.emplace_back(trimmed);
    if (fields.size() == kMaxLines) break;
  }
  return fields;
}

int64_t TotalBytes(const std::vector<std::string>& lines) {
  int64_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  return bytes;
}

void BM_CopyLine(benchmark::State& state) {
  std::vector<std::string> lines = FieldLines();
  for (auto _ : state)
    for (const std::string& line : lines) {
      std::string copy(line);
      benchmark::DoNotOptimize(copy.data());
    }
  state.SetItemsProcessed(state.iterations() * lines.size());
  state.SetBytesProcessed(state.iterations() * TotalBytes(lines));
}

// The lines as the body of one struct, parsed as the scan parses it.
void BM_SplitStructField(benchmark::State& state) {
  std::vector<std::string> lines = FieldLines();
  std::string text = "type T struct {\n";
  for (const std::string& line : lines) text += line + "\n";
  text += "}\n";
  for (auto _ : state) {
    utils::ByteSource source = utils::ByteSource::OfText(text);
    utils::LineReader reader(source);
    utils::TokenStream tokens(reader);
    utils::DeclarationReader declarations(tokens);
    benchmark::DoNotOptimize(
        declarations.Next([](const utils::TypeSpec&) { return true; }));
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
  state.SetBytesProcessed(state.iterations() * TotalBytes(lines));
}

BENCHMARK(BM_CopyLine);
BENCHMARK(BM_SplitStructField);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::ModelsPath(argc, argv);
  bench::RatioReporter reporter("BM_CopyLine");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios("Time relative to copying each line");
  benchmark::Shutdown();
  return 0;
}
