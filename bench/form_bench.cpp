// The selection form's cost per key and per redraw with 100 and with
// 100,000 names. A key and a redraw touch only the visible rows, so the
// ratio of the long list to the short one stays near 1; building the model
// measures every label once, so its ratio grows with the list.
//
// Drawing goes through a real ncursesw screen whose output is /dev/null.

#include <benchmark/benchmark.h>
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cmd/form_model.h"
#include "cmd/form_view.h"

namespace {

constexpr int kShort = 100;
constexpr int kLong = 100000;

// Names of one width for both lists, so only the list's length differs.
utils::NameList Names(int count) {
  utils::NameList names;
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "Model%06d", i);
    names.Add(name);
  }
  return names;
}

// A key that moves the focus, alternating so the form scrolls back and forth
// near the end of the list, where a naive layout would walk every row.
cmd::FormKey NextKey(std::size_t step) {
  return step % 2 == 0 ? cmd::FormKey::BackTab : cmd::FormKey::Tab;
}

void BM_NewFormModel(benchmark::State& state) {
  utils::NameList names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    cmd::FormModel model = cmd::NewFormModel(names, 24, 80);
    benchmark::DoNotOptimize(model.widestLabel);
  }
}

void BM_ApplyKey(benchmark::State& state) {
  cmd::FormModel model =
      cmd::NewFormModel(Names(static_cast<int>(state.range(0))), 24, 80);
  cmd::ApplyKey(model, cmd::FormKey::BackTab);
  std::size_t step = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmd::ApplyKey(model, NextKey(step++)));
  }
}

void BM_KeyAndRedraw(benchmark::State& state) {
  cmd::FormModel model =
      cmd::NewFormModel(Names(static_cast<int>(state.range(0))), 24, 80);
  int height = 0, width = 0;
  getmaxyx(stdscr, height, width);
  cmd::Resize(model, height, width);
  cmd::ApplyKey(model, cmd::FormKey::BackTab);
  std::size_t step = 0;
  for (auto _ : state) {
    cmd::ApplyKey(model, NextKey(step++));
    cmd::DrawForm(stdscr, model);
    wrefresh(stdscr);
  }
}

BENCHMARK(BM_NewFormModel)->Arg(kShort)->Arg(kLong);
BENCHMARK(BM_ApplyKey)->Arg(kShort)->Arg(kLong);
BENCHMARK(BM_KeyAndRedraw)->Arg(kShort)->Arg(kLong);

// Keeps each run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }

  void PrintRatios() const {
    std::printf("\nCost with %d names relative to %d names:\n", kLong, kShort);
    for (const char* name :
         {"BM_NewFormModel", "BM_ApplyKey", "BM_KeyAndRedraw"}) {
      std::string base = std::string(name) + "/" + std::to_string(kShort);
      std::string big = std::string(name) + "/" + std::to_string(kLong);
      auto shortRun = times_.find(base), longRun = times_.find(big);
      if (shortRun == times_.end() || longRun == times_.end()) continue;
      std::printf("  %-16s x %.2f\n", name, longRun->second / shortRun->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::FILE* out = std::fopen("/dev/null", "w");
  std::FILE* in = std::fopen("/dev/null", "r");
  SCREEN* screen = out && in ? newterm("xterm", out, in) : nullptr;
  if (screen == nullptr) {
    std::fprintf(stderr, "form_bench: cannot start ncurses on /dev/null\n");
    return 1;
  }
  cmd::InitFormColors();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  endwin();
  delscreen(screen);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
