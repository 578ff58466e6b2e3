// One model's generation as the run makes it (the models file opened again,
// its block scanned, the folder and both files written), against its floor:
// the same file read whole, the same folder made and files of the same
// sizes written with one write each (model_floor.c). The two alternate in
// each iteration, so that a busy moment of the file system costs both alike;
// the benchmark's time is the generation's, its "floor" counter the floor's
// (seconds an iteration), neither with the removal of what it wrote.
//
// Usage: generation_bench MODELS_FILE [benchmark flags]; the first struct of
// the file is generated, in a frontend/src made beside the file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/model_floor.h"
#include "bench/models_arg.h"
#include "generation/gen.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"

namespace fs = std::filesystem;

namespace {

// The listing, made once: a run lists once and scans each chosen model.
utils::ModelsFile& Models() {
  static utils::ModelsFile models = utils::GetStructList(bench::ModelsPath());
  return models;
}

void GenerateModel() {
  static const std::string name(Models().listing.names.front());
  std::vector<entities::Field> fields = utils::GetStructFields(Models(), name);
  generation::Generate(name, fields);
}

// The one folder a generation leaves in the working directory.
fs::path OutputFolder() {
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    return entry.path().filename();
  std::abort();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_GenerateModel(benchmark::State& state) {
  GenerateModel();  // for the floor's names and sizes
  fs::path folder = OutputFolder();
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files.push_back((folder / entry.path().filename()).string());
  if (files.size() != 2) std::abort();
  std::string folderName = folder.string();
  FloorModel model{folderName.c_str(),
                   {files[0].c_str(), files[1].c_str()},
                   {fs::file_size(files[0]), fs::file_size(files[1])}};
  fs::remove_all(folder);
  std::string content(std::max(model.sizes[0], model.sizes[1]), 'x');
  std::vector<char> buffer(1 << 16);
  double floorSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (WriteFloorModel(bench::ModelsPath().c_str(), &model, content.data(),
                        buffer.data(), buffer.size()) != 0)
      std::abort();
    floorSeconds += SecondsSince(start);
    fs::remove_all(folder);
    start = std::chrono::steady_clock::now();
    GenerateModel();
    state.SetIterationTime(SecondsSince(start));
    fs::remove_all(folder);
  }
  state.counters["floor"] =
      benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GenerateModel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A fresh frontend/src beside the models file, made the working directory.
void EnterFrontend() {
  fs::path root =
      fs::absolute(bench::ModelsPath()).parent_path() / "generation-bench-run";
  fs::remove_all(root);
  fs::path src = root / "frontend" / "src";
  fs::create_directories(src);
  fs::current_path(src);
  setenv("PWD", src.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string absolute;  // the working directory changes below
  if (argc > 1) argv[1] = (absolute = fs::absolute(argv[1]).string()).data();
  bench::ModelsPath(argc, argv);
  EnterFrontend();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
