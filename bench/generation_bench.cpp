// One model's generation as the run makes it (the models file opened again,
// its block scanned, the folder and both files written), against its floor:
// the same file read whole, the same folder made and files of the same
// sizes written with one write each (model_floor.c). Each is timed without
// the removal of what it wrote, which every iteration needs.
//
// Usage: generation_bench MODELS_FILE [benchmark flags]; the first struct of
// the file is generated, in a frontend/src made beside the file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/model_floor.h"
#include "bench/models_arg.h"
#include "bench/ratio_reporter.h"
#include "generation/gen.h"
#include "utils/get_struct_fields.h"
#include "utils/get_structs_list.h"
#include "utils/open_file.h"

namespace fs = std::filesystem;

namespace {

std::string ModelName() {
  static const std::string name =
      utils::GetStructList(bench::ModelsPath()).front();
  return name;
}

void GenerateModel() {
  int errnum = 0;
  std::optional<utils::OpenFile> file =
      utils::OpenForReading(bench::ModelsPath(), &errnum);
  if (!file) std::abort();
  std::vector<entities::Field> fields =
      utils::GetStructFields(*file, ModelName());
  file.reset();
  generation::Generate(ModelName(), fields);
}

// The one folder a generation leaves in the working directory.
fs::path OutputFolder() {
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    return entry.path().filename();
  std::abort();
}

void BM_GenerationFloor(benchmark::State& state) {
  GenerateModel();  // for the names and sizes to write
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
  for (auto _ : state) {
    if (WriteFloorModel(bench::ModelsPath().c_str(), &model, content.data(),
                        buffer.data(), buffer.size()) != 0)
      std::abort();
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GenerateModel(benchmark::State& state) {
  for (auto _ : state) {
    GenerateModel();
    state.PauseTiming();
    fs::remove_all(OutputFolder());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_GenerationFloor);
BENCHMARK(BM_GenerateModel);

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
  bench::RatioReporter reporter("BM_GenerationFloor");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios("Time relative to the floor of one model");
  benchmark::Shutdown();
  return 0;
}
