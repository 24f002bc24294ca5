// trelvin_soft_bench: nanoseconds per operation of the software extended format
// beside the same operation of the x87, on operands of the sizes the triangle core
// meets (normal values within about 2^±30 of 1, both signs).
//
// Each benchmark runs through a fixed set of independent operands, so the figures
// are throughput, not the latency of a chain of dependent operations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "UExtendedBits.h"
#include "USoftExtended.h"

namespace trelvin::bench {
namespace {

constexpr std::size_t SetSize = 1024;  // a power of two, for the index mask

struct TOperands {
  std::vector<TExtendedBits> A, B;
  std::vector<long double> X, Y;  // the same values for the x87
  std::vector<double> D;          // doubles to widen
};

const TOperands& Operands() {
  static const TOperands operands = [] {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const auto value = [&] {
      const TExtendedBits x{(random() & 1) != 0,
                            static_cast<std::uint16_t>(TExtendedBits::ExponentBias + exponent(random)),
                            TExtendedBits::IntegerBit | random()};
      return x;
    };
    TOperands o;
    for (std::size_t i = 0; i < SetSize; ++i) {
      o.A.push_back(value());
      o.B.push_back(value());
      o.X.push_back(o.A.back().ToLongDouble());
      o.Y.push_back(o.B.back().ToLongDouble());
      o.D.push_back(static_cast<double>(o.X.back()));
    }
    return o;
  }();
  return operands;
}

TExtendedBits Magnitude(TExtendedBits x) {
  x.Negative = false;
  return x;
}

template <class Step>
void Register(const char* name, Step step) {
  benchmark::RegisterBenchmark(name, [step](benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(step(i++ & (SetSize - 1)));
  });
}

void RegisterAll() {
  const TOperands& o = Operands();
  Register("add/soft", [&o](std::size_t i) { return soft::Add(o.A[i], o.B[i]); });
  Register("add/x87", [&o](std::size_t i) { return o.X[i] + o.Y[i]; });
  Register("subtract/soft", [&o](std::size_t i) { return soft::Subtract(o.A[i], o.B[i]); });
  Register("subtract/x87", [&o](std::size_t i) { return o.X[i] - o.Y[i]; });
  Register("multiply/soft", [&o](std::size_t i) { return soft::Multiply(o.A[i], o.B[i]); });
  Register("multiply/x87", [&o](std::size_t i) { return o.X[i] * o.Y[i]; });
  Register("divide/soft", [&o](std::size_t i) { return soft::Divide(o.A[i], o.B[i]); });
  Register("divide/x87", [&o](std::size_t i) { return o.X[i] / o.Y[i]; });
  Register("sqrt/soft", [&o](std::size_t i) { return soft::SquareRoot(Magnitude(o.A[i])); });
  Register("sqrt/x87", [&o](std::size_t i) { return std::sqrt(std::fabs(o.X[i])); });
  Register("compare/soft", [&o](std::size_t i) { return soft::CompareSignaling(o.A[i], o.B[i]).Order; });
  Register("compare/x87", [&o](std::size_t i) { return o.X[i] < o.Y[i]; });
  Register("store double/soft", [&o](std::size_t i) { return soft::StoreDouble(o.A[i]); });
  Register("store double/x87", [&o](std::size_t i) { return static_cast<double>(o.X[i]); });
  Register("widen double/soft", [&o](std::size_t i) { return soft::WidenDouble(o.D[i]); });
  Register("widen double/x87", [&o](std::size_t i) { return static_cast<long double>(o.D[i]); });
  Register("convert to int64/soft", [&o](std::size_t i) { return soft::ConvertToInt64(o.A[i]); });
  Register("convert to int64/x87", [&o](std::size_t i) { return std::llrint(o.X[i]); });
}

}  // namespace
}  // namespace trelvin::bench

int main(int argc, char** argv) {
  trelvin::bench::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
