// FormatFixed with width 0 and 3 decimals, as the altitude line uses it, beside
// the library conversions that print the same three decimals.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/UExtended.h"
#include "analyser/UFormatFixed.h"
#include "bench/BenchRegistry.h"
#include "verify/support/UInputGenerator.h"

namespace trelvin::bench {
namespace {

using TValueSet = std::vector<double> (*)(const benchmark::State&);
using TText = char[64];

std::vector<double> Altitudes(const benchmark::State&) {
  return verify::Draw(SetSize, 1, &verify::TInputGenerator::Altitude);
}

// One decade, 10^e .. 10^(e+1), log-uniform, e from the benchmark's argument.
std::vector<double> Decade(const benchmark::State& state) {
  const double low = std::pow(10.0, static_cast<double>(state.range(0)));
  verify::TRandom random(2);
  std::vector<double> values(SetSize);
  for (double& value : values) value = random.LogUniform(low, low * 10);
  return values;
}

// The conversions: each writes the value with three decimals and returns what
// the benchmark keeps.
TNumberText ByFormatFixed(double value, TText&) { return FormatFixed(TExtended(value), 0, 3); }
int BySnprintfDouble(double value, TText& text) { return std::snprintf(text, sizeof text, "%.3f", value); }
int BySnprintfLongDouble(double value, TText& text) {
  return std::snprintf(text, sizeof text, "%.3Lf", static_cast<long double>(value));
}
char* ByToChars(double value, TText& text) {
  return std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
}

template <TValueSet Values, auto Convert>
void FormatThreeDecimals(benchmark::State& state) {
  const std::vector<double> values = Values(state);
  std::size_t i = 0;
  TText text;
  for (auto _ : state) {
    const auto result = Convert(values[i++ % SetSize], text);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(text);
  }
}

template <TValueSet Values>
std::vector<benchmark::internal::Benchmark*> RegisterGroup(const std::string& group) {
  return {
      Register(group + "/FormatFixed", FormatThreeDecimals<Values, ByFormatFixed>),
      Register(group + "/snprintf_3f", FormatThreeDecimals<Values, BySnprintfDouble>),
      Register(group + "/snprintf_3Lf", FormatThreeDecimals<Values, BySnprintfLongDouble>),
      Register(group + "/to_chars", FormatThreeDecimals<Values, ByToChars>),
  };
}

}  // namespace

void RegisterFormatBenchmarks() {
  RegisterGroup<Altitudes>("Format/altitudes");
  // The cost by magnitude, one decade per row: 10^-3 .. 10^30.
  for (benchmark::internal::Benchmark* benchmark : RegisterGroup<Decade>("FormatByDecade"))
    benchmark->DenseRange(-3, 29)->MinTime(0.05);
}

}  // namespace trelvin::bench
