// The value of a number token beside the library conversions of the same text,
// each used as ReadPoint uses the token value: the value is stored into a double
// (a coordinate), which is read back and used, every result of the run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "core/UExtended.h"
#include "core/UNumberToken.h"
#include "bench/BenchRegistry.h"
#include "verify/support/UInputGenerator.h"

namespace trelvin::bench {
namespace {

using TTokenSet = std::string (verify::TInputGenerator::*)();

// The conversions: each reads the token and returns its value as a double, as the
// coordinate it is stored into; a malformed token gives 0, as ReadNumber's does.
double ByValueOfNumberToken(const std::string& token) {
  TExtended value;
  if (!ValueOfNumberToken(token, value)) return 0;
  return StoreDouble(value);
}
double ByStrtod(const std::string& token) { return std::strtod(token.c_str(), nullptr); }
double ByStrtold(const std::string& token) { return static_cast<double>(std::strtold(token.c_str(), nullptr)); }
// from_chars takes no '+' (a typed token may begin with one): it reads what follows.
double ByFromChars(const std::string& token) {
  const char* first = token.data();
  const char* const last = first + token.size();
  if (first != last && *first == '+') ++first;
  double value;
  if (std::from_chars(first, last, value).ec != std::errc()) return 0;
  return value;
}

// The timed loop, a function of its own so that bench/run-figures can count its
// instructions (callgrind) apart from drawing the tokens.
template <auto Convert>
[[gnu::noinline]] void ConvertEach(benchmark::State& state, const std::vector<std::string>& tokens) {
  std::size_t i = 0;
  double sum = 0;
  for (auto _ : state) {
    double value = Convert(tokens[i++ % SetSize]);
    benchmark::DoNotOptimize(value);  // stored into memory as a double, and read back from there
    sum += value;
  }
  const double total = sum;  // the sum stays in a register through the loop
  benchmark::DoNotOptimize(total);
}

template <TTokenSet Tokens, auto Convert>
void ConvertTokens(benchmark::State& state) {
  ConvertEach<Convert>(state, verify::Draw(SetSize, 3, Tokens));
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
  RegisterGroup<&verify::TInputGenerator::TypedToken>("Token/typed");
  RegisterGroup<&verify::TInputGenerator::LongToken>("Token/long");
}

}  // namespace trelvin::bench
