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

// The conversions: each reads the token and returns the value.
TExtended ByValueOfNumberToken(const std::string& token) {
  TExtended value;
  // Passing the returned flag to DoNotOptimize keeps the compiler from dropping it as unused; the
  // value itself is kept by the caller's loop.
  benchmark::DoNotOptimize(ValueOfNumberToken(token, value));
  return value;
}
double ByStrtod(const std::string& token) { return std::strtod(token.c_str(), nullptr); }
long double ByStrtold(const std::string& token) { return std::strtold(token.c_str(), nullptr); }
// Takes the token as a pointer range, so unlike the two conversions above it needs no terminating
// zero.
double ByFromChars(const std::string& token) {
  double value;
  benchmark::DoNotOptimize(std::from_chars(token.data(), token.data() + token.size(), value).ptr);
  return value;
}

// The converter is a template argument, so each pairing with a token set is its own function and
// the loop calls the converter directly.
template <TTokenSet Tokens, auto Convert>
void ConvertTokens(benchmark::State& state) {
  // Drawn before the loop, so making the tokens is not timed.
  const std::vector<std::string> tokens = testing::Draw(SetSize, 3, Tokens);
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps: after token SetSize - 1 comes token 0 again, whatever the iteration count.
    const auto value = Convert(tokens[i++ % SetSize]);
    benchmark::DoNotOptimize(value);
  }
}

template <TTokenSet Tokens>
void RegisterGroup(const std::string& group) {
  // The group is the name's prefix, as in Token/typed/strtod, so a name filter can pick one token
  // set.
  Register(group + "/ValueOfNumberToken", ConvertTokens<Tokens, ByValueOfNumberToken>);
  Register(group + "/strtod", ConvertTokens<Tokens, ByStrtod>);
  Register(group + "/strtold", ConvertTokens<Tokens, ByStrtold>);
  Register(group + "/from_chars", ConvertTokens<Tokens, ByFromChars>);
}

}  // namespace

void RegisterTokenBenchmarks() {
  RegisterGroup<&testing::TInputGenerator::TypedToken>("Token/typed");
  RegisterGroup<&testing::TInputGenerator::LongToken>("Token/long");
}

}  // namespace trelvin::bench
