/*
 * Passes runs through to the normal console table while keeping one time per benchmark name, in
 * order of first appearance; PrintRatios divides those times, so it comes after the runs.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>
#include <utility>

namespace bench {

RatioReporter::RatioReporter(std::string baseline)
    : ConsoleReporter(OO_Tabular), baseline_(std::move(baseline)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions, the individual runs are passed over and the median aggregate supplies the
    // time.
    bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    bool median =
        run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!single && !median) continue;
    std::string name = run.run_name.str();
    if (!times_.contains(name)) order_.push_back(name);
    times_[name] = run.GetAdjustedRealTime();
  }
}

void RatioReporter::PrintRatios(const char* title) const {
  auto base = times_.find(baseline_);
  // Without a positive baseline time there is nothing to divide by.
  if (base == times_.end() || base->second <= 0) return;
  std::printf("\n%s (%s):\n", title, baseline_.c_str());
  for (const std::string& name : order_)
    std::printf("  %-32s x %.2f\n", name.c_str(),
                times_.at(name) / base->second);
}

}  // namespace bench
