// trelvin_bench: the number conversions and the triangle computation, each set
// beside what the standard library offers for the same work, with a summary of
// the ratios after the run.
//
// Ratios are CPU time per call of the library function divided by CPU time per
// call of trelvin's own: above 1 means trelvin's conversion is the faster. With
// --benchmark_repetitions the least time of the repetitions is compared, which a
// busy machine disturbs least.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/UFloatingPoint.h"
#include "bench/BenchRegistry.h"

namespace trelvin::bench {
namespace {

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double nanoseconds = run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
      TTimes& times = Times[run.run_name.str()];
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "min") times.Min = nanoseconds;
        if (run.aggregate_name == "median") times.Median = nanoseconds;
      } else {
        times.Iterations.push_back(nanoseconds);
      }
    }
  }

  // CPU nanoseconds per call, or a negative value when the benchmark did not run.
  double NanosecondsOf(const std::string& name) const {
    const auto found = Times.find(name);
    if (found == Times.end()) return -1;
    if (found->second.Min >= 0) return found->second.Min;
    if (found->second.Median >= 0) return found->second.Median;
    double sum = 0;
    for (const double t : found->second.Iterations) sum += t;
    return found->second.Iterations.empty() ? -1 : sum / static_cast<double>(found->second.Iterations.size());
  }

 private:
  struct TTimes {
    double Min = -1;
    double Median = -1;
    std::vector<double> Iterations;
  };

  static double NanosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }

  std::map<std::string, TTimes> Times;
};

double Least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

struct TPair {
  const char* Group;      // benchmark name prefix
  const char* Ours;       // trelvin's conversion
  const char* Theirs[3];  // the library calls set against it
};

constexpr TPair Pairs[] = {
    {"Format/altitudes", "FormatFixed", {"snprintf_3f", "snprintf_3Lf", "to_chars"}},
    {"Token/typed", "ValueOfNumberToken", {"strtod", "strtold", "from_chars"}},
    {"Token/long", "ValueOfNumberToken", {"strtod", "strtold", "from_chars"}},
};

void PrintSummary(const TRatioReporter& reporter) {
  bool header = false;
  for (const TPair& pair : Pairs) {
    const std::string group = pair.Group;
    const double ours = reporter.NanosecondsOf(group + "/" + pair.Ours);
    if (ours <= 0) continue;
    if (!header) {
      std::printf("\nRatios: library ns per call / trelvin ns per call (above 1: trelvin is faster)\n");
      header = true;
    }
    std::printf("%-18s %-20s %8.1f ns\n", pair.Group, pair.Ours, ours);
    for (const char* theirs : pair.Theirs) {
      const double time = reporter.NanosecondsOf(group + "/" + theirs);
      if (time > 0)
        std::printf("%-18s %-20s %8.1f ns  ratio %5.2f%s\n", "", theirs, time, time / ours,
                    time < ours ? "  <- the library call is faster" : "");
    }
  }
  const double whole = reporter.NanosecondsOf("Triangle/MeasuresKindHeights");
  const double texts = reporter.NanosecondsOf("Triangle/MeasuresKindHeightsTexts");
  if (whole > 0 && texts > 0)
    std::printf("%-18s computation %.1f ns, with the three altitude texts %.1f ns per triangle\n", "Triangle", whole,
                texts);
}

}  // namespace

benchmark::internal::Benchmark* Register(const std::string& name, void (*function)(benchmark::State&)) {
  return benchmark::RegisterBenchmark(name.c_str(), function)->ComputeStatistics("min", Least);
}

}  // namespace trelvin::bench

int main(int argc, char** argv) {
  // The run's floating-point environment: extended precision, to nearest.
  trelvin::SetUpFloatingPoint();
  trelvin::bench::RegisterFormatBenchmarks();
  trelvin::bench::RegisterTokenBenchmarks();
  trelvin::bench::RegisterTriangleBenchmarks();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  trelvin::bench::TRatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                                : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);  // the reporter writes through std::cout; keep the summary after it
  trelvin::bench::PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
