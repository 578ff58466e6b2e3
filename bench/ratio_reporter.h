#pragma once
// The console report of a micro-benchmark program, followed by each
// benchmark's time relative to a baseline benchmark of the same run (the
// median when repeated).

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string baseline);

  void ReportRuns(const std::vector<Run>& runs) override;

  /// One line per benchmark: its time divided by the baseline's.
  void PrintRatios(const char* title) const;

 private:
  std::string baseline_;
  std::vector<std::string> order_;
  std::map<std::string, double> times_;
};

}  // namespace bench
