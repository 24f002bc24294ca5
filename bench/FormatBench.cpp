// FormatFixed with width 0 and 3 decimals, as the altitude line uses it, beside
// the library conversions that print the same three decimals.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchRegistry.h"
#include "UExtended.h"
#include "UFormatFixed.h"
#include "UInputGenerator.h"

namespace trelvin::bench {
namespace {

using TValueSet = std::vector<double> (*)(const benchmark::State&);

std::vector<double> Altitudes(const benchmark::State&) {
  return testing::Draw(SetSize, 1, &testing::TInputGenerator::Altitude);
}

// One decade, 10^e .. 10^(e+1), log-uniform, e from the benchmark's argument.
std::vector<double> Decade(const benchmark::State& state) {
  const double low = std::pow(10.0, static_cast<double>(state.range(0)));
  testing::TRandom random(2);
  std::vector<double> values(SetSize);
  for (double& value : values) value = random.LogUniform(low, low * 10);
  return values;
}

template <TValueSet Values>
void FormatFixedThreeDecimals(benchmark::State& state) {
  const std::vector<double> values = Values(state);
  std::size_t i = 0;
  for (auto _ : state) {
    const TNumberText text = FormatFixed(TExtended(values[i++ % SetSize]), 0, 3);
    benchmark::DoNotOptimize(text);
  }
}

template <TValueSet Values>
void SnprintfDouble(benchmark::State& state) {
  const std::vector<double> values = Values(state);
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    const int length = std::snprintf(text, sizeof text, "%.3f", values[i++ % SetSize]);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
  }
}

template <TValueSet Values>
void SnprintfLongDouble(benchmark::State& state) {
  const std::vector<double> values = Values(state);
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    const int length = std::snprintf(text, sizeof text, "%.3Lf", static_cast<long double>(values[i++ % SetSize]));
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
  }
}

template <TValueSet Values>
void ToCharsDouble(benchmark::State& state) {
  const std::vector<double> values = Values(state);
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, values[i++ % SetSize], std::chars_format::fixed, 3);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::DoNotOptimize(text);
  }
}

}  // namespace

void RegisterFormatBenchmarks() {
  Register("Format/altitudes/FormatFixed", FormatFixedThreeDecimals<Altitudes>);
  Register("Format/altitudes/snprintf_3f", SnprintfDouble<Altitudes>);
  Register("Format/altitudes/snprintf_3Lf", SnprintfLongDouble<Altitudes>);
  Register("Format/altitudes/to_chars", ToCharsDouble<Altitudes>);

  // The cost by magnitude, one decade per row: 10^-3 .. 10^30.
  constexpr int firstDecade = -3, lastDecade = 29;
  const double sweepTime = 0.05;
  Register("FormatByDecade/FormatFixed", FormatFixedThreeDecimals<Decade>)
      ->DenseRange(firstDecade, lastDecade)
      ->MinTime(sweepTime);
  Register("FormatByDecade/snprintf_3f", SnprintfDouble<Decade>)
      ->DenseRange(firstDecade, lastDecade)
      ->MinTime(sweepTime);
  Register("FormatByDecade/snprintf_3Lf", SnprintfLongDouble<Decade>)
      ->DenseRange(firstDecade, lastDecade)
      ->MinTime(sweepTime);
  Register("FormatByDecade/to_chars", ToCharsDouble<Decade>)->DenseRange(firstDecade, lastDecade)->MinTime(sweepTime);
}

}  // namespace trelvin::bench
