#pragma once
// The time of every benchmark run, kept by the reporter so that the summary tables can
// set each pair side by side.

#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Timings {
 public:
  void Set(const std::string& name, double nanoseconds) { ns_[name] = nanoseconds; }
  // NaN for a benchmark that did not run (filtered out).
  double Get(const std::string& name) const {
    auto it = ns_.find(name);
    return it == ns_.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }

 private:
  std::map<std::string, double> ns_;
};

// The console output as usual, and every run's time in nanoseconds.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      timings_.Set(run.benchmark_name(), seconds * 1e9);
    }
  }
  const Timings& timings() const { return timings_; }

 private:
  Timings timings_;
};

// The arithmetic benchmarks, each operation on every side in turn.
void RegisterMathBenchmarks();
void PrintMathSummary(const Timings& timings);
void PrintSceneSummary(const Timings& timings);

}  // namespace bench
