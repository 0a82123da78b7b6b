// bench_fixedmath: the fixed-point library against libfixmath (built with and without its
// overflow checks), and its obstacle scene against a brute-force scan and Box2D's dynamic
// tree. After the runs, tables set the sides next to each other, with their accuracy.

#include <benchmark/benchmark.h>

#include "bench/bench_summary.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RegisterMathBenchmarks();
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::PrintMathSummary(reporter.timings());
  bench::PrintSceneSummary(reporter.timings());
  benchmark::Shutdown();
  return 0;
}
