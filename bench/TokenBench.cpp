// The value of a number token beside the library conversions of the same text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "UExtended.h"
#include "UInputGenerator.h"
#include "UNumberToken.h"

namespace trelvin::bench {
namespace {

using TTokenSet = std::string (testing::TInputGenerator::*)();

template <TTokenSet Tokens>
void ValueOfToken(benchmark::State& state) {
  const std::vector<std::string> tokens = testing::Draw(SetSize, 3, Tokens);
  std::size_t i = 0;
  for (auto _ : state) {
    TExtended value;
    const bool wellFormed = ValueOfNumberToken(tokens[i++ % SetSize], value);
    benchmark::DoNotOptimize(wellFormed);
    benchmark::DoNotOptimize(value);
  }
}

template <TTokenSet Tokens>
void Strtod(benchmark::State& state) {
  const std::vector<std::string> tokens = testing::Draw(SetSize, 3, Tokens);
  std::size_t i = 0;
  for (auto _ : state) {
    char* end;
    const double value = std::strtod(tokens[i++ % SetSize].c_str(), &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
  }
}

template <TTokenSet Tokens>
void Strtold(benchmark::State& state) {
  const std::vector<std::string> tokens = testing::Draw(SetSize, 3, Tokens);
  std::size_t i = 0;
  for (auto _ : state) {
    char* end;
    const long double value = std::strtold(tokens[i++ % SetSize].c_str(), &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
  }
}

template <TTokenSet Tokens>
void FromChars(benchmark::State& state) {
  const std::vector<std::string> tokens = testing::Draw(SetSize, 3, Tokens);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& token = tokens[i++ % SetSize];
    double value;
    const std::from_chars_result result = std::from_chars(token.data(), token.data() + token.size(), value);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(result.ptr);
  }
}

template <TTokenSet Tokens>
void RegisterSet(const std::string& set) {
  Register("Token/" + set + "/ValueOfNumberToken", ValueOfToken<Tokens>);
  Register("Token/" + set + "/strtod", Strtod<Tokens>);
  Register("Token/" + set + "/strtold", Strtold<Tokens>);
  Register("Token/" + set + "/from_chars", FromChars<Tokens>);
}

}  // namespace

void RegisterTokenBenchmarks() {
  RegisterSet<&testing::TInputGenerator::TypedToken>("typed");
  RegisterSet<&testing::TInputGenerator::LongToken>("long");
}

}  // namespace trelvin::bench
