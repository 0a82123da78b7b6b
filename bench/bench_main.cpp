// bench_fixedmath: the fixed-point library against libfixmath, and its obstacle scene
// against a brute-force scan and Box2D's dynamic tree. After the runs, two tables set
// each pair side by side, with the accuracy of both sides.

#include <benchmark/benchmark.h>

#include "bench/bench_summary.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintMathSummary(reporter.timings());
  bench::PrintSceneSummary(reporter.timings());
  benchmark::Shutdown();
  return 0;
}
