// Scheme rendering: the field descriptors and the whole scheme file text of
// the first model of a models file, in items/s and bytes/s of text made,
// against copying a text of the scheme file's size (the least a renderer
// that builds a string does).
//
// Usage: scheme_bench MODELS_FILE [benchmark flags].

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/models_arg.h"
#include "bench/ratio_reporter.h"
#include "entities/field.h"
#include "generation/scheme.h"
#include "utils/open_file.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"
#include "utils/reader/models_file.h"

namespace {

struct Model {
  std::string name;
  std::vector<entities::Field> fields;
};

Model FirstModel() {
  Model model;
  utils::ModelsFile models = utils::GetStructList(bench::ModelsPath());
  model.name = models.listing.names.front();
  model.fields = utils::GetStructFields(models, model.name);
  return model;
}

void BM_CopySchemeSizedText(benchmark::State& state) {
  Model model = FirstModel();
  std::string text = generation::SchemeText(model.name, model.fields);
  for (auto _ : state) {
    std::string copy(text);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_FieldDescriptor(benchmark::State& state) {
  Model model = FirstModel();
  int64_t bytes = 0;
  for (auto _ : state)
    for (const entities::Field& field : model.fields) {
      std::string text = field.Generate();
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  state.SetItemsProcessed(state.iterations() * model.fields.size());
  state.SetBytesProcessed(bytes);
}

void BM_SchemeText(benchmark::State& state) {
  Model model = FirstModel();
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string text = generation::SchemeText(model.name, model.fields);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_CopySchemeSizedText);
BENCHMARK(BM_FieldDescriptor);
BENCHMARK(BM_SchemeText);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::ModelsPath(argc, argv);
  bench::RatioReporter reporter("BM_CopySchemeSizedText");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios("Time relative to copying a scheme-sized text");
  benchmark::Shutdown();
  return 0;
}
