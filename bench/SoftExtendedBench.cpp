// trelvin_soft_bench: nanoseconds per operation of the software extended format
// beside the same operation of the x87, on values of the sizes the triangle core
// meets (normal values within about 2^±30 of 1, both signs).
//
// The arithmetic is timed as a chain of dependent operations, each on the result
// of the one before, as the computation of a triangle uses it. The running value
// stays in registers (general registers in software, the x87 stack for the x87);
// only the other operand is read from memory, off the chain. The operands lead
// the chain through a set of values T: operation k takes T[k] to T[k+1] (its
// operand is T[k+1] - T[k] to add, T[k+1] / T[k] to multiply, and so on), so the
// running value keeps their sizes however long the run. A chain of square roots
// alone would end at 1: each root takes the product of the running value and
// T[k+1]² / T[k], a chain of a multiplication and a root.
//
// Compare and the conversions take independent operands from memory, and their
// results are kept in registers: these figures are throughput. The x87 stores a
// double or an integer only into memory, so its conversions include that store.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/UExtendedBits.h"
#include "core/USoftExtended.h"

namespace trelvin::bench {
namespace {

constexpr std::size_t SetSize = 1024;  // a power of two, for the index mask

// Normal values with exponents -30 to 30 and random significands, of random signs
// unless positive is asked for.
std::vector<TExtendedBits> Values(std::uint64_t seed, bool positive) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<TExtendedBits> values;
  for (std::size_t i = 0; i < SetSize; ++i) {
    const bool negative = !positive && (random() & 1) != 0;
    const auto biased = static_cast<std::uint16_t>(TExtendedBits::ExponentBias + exponent(random));
    values.push_back({negative, biased, TExtendedBits::IntegerBit | random()});
  }
  return values;
}

std::vector<long double> LongDoubles(const std::vector<TExtendedBits>& values) {
  std::vector<long double> x;
  for (const TExtendedBits& value : values) x.push_back(value.ToLongDouble());
  return x;
}

// Keeps a result in the register it was computed in: nothing stores it.
void Keep(long double x) { asm volatile("" : : "t"(x)); }
void Keep(double x) { asm volatile("" : : "x"(x)); }
template <class TInteger>
void Keep(TInteger x) {
  asm volatile("" : : "r"(x));
}
void Keep(TExtendedBits x) {
  Keep(x.Negative);
  Keep(x.BiasedExponent);
  Keep(x.Significand);
}

// A chain through the values T, with operand k made by Operand(T[k], T[k+1]); the
// software step and the x87 step each take the running value and the operand.
template <class TOperand, class TSoftStep, class TX87Step>
void RegisterChain(const std::string& name, bool positive, TOperand operand, TSoftStep softStep, TX87Step x87Step) {
  const std::vector<TExtendedBits> t = Values(20240611, positive);
  std::vector<TExtendedBits> operands;
  for (std::size_t k = 0; k < SetSize; ++k) operands.push_back(operand(t[k], t[(k + 1) % SetSize]));
  const TExtendedBits start = t[0];

  benchmark::RegisterBenchmark((name + "/soft").c_str(), [operands, start, softStep](benchmark::State& state) {
    TExtendedBits x = start;
    std::uint8_t flags = 0;
    std::size_t k = 0;
    for (auto _ : state) {
      const soft::TSoftResult r = softStep(x, operands[k++ & (SetSize - 1)]);
      x = r.Value;
      flags |= r.Flags;
    }
    Keep(x);
    Keep(flags);
  });
  benchmark::RegisterBenchmark((name + "/x87").c_str(),
                               [operands = LongDoubles(operands), start, x87Step](benchmark::State& state) {
                                 long double x = start.ToLongDouble();
                                 std::size_t k = 0;
                                 for (auto _ : state) x = x87Step(x, operands[k++ & (SetSize - 1)]);
                                 Keep(x);
                               });
}

// Independent operations on the operands of index i.
struct TOperands {
  std::vector<TExtendedBits> A = Values(1, false), B = Values(2, false);
  std::vector<long double> X = LongDoubles(A), Y = LongDoubles(B);  // the same values for the x87
  std::vector<double> D;                                            // doubles to widen
};

template <class TStep>
void RegisterIndependent(const std::string& name, TStep step) {
  benchmark::RegisterBenchmark(name.c_str(), [step](benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) step(i++ & (SetSize - 1));
  });
}

void RegisterAll() {
  using soft::TSoftResult;
  using TBits = TExtendedBits;
  RegisterChain(
      "add", false, [](TBits t, TBits next) { return soft::Subtract(next, t).Value; },
      [](TBits x, TBits b) { return soft::Add(x, b); }, [](long double x, long double b) { return x + b; });
  RegisterChain(
      "subtract", false, [](TBits t, TBits next) { return soft::Subtract(t, next).Value; },
      [](TBits x, TBits b) { return soft::Subtract(x, b); }, [](long double x, long double b) { return x - b; });
  RegisterChain(
      "multiply", false, [](TBits t, TBits next) { return soft::Divide(next, t).Value; },
      [](TBits x, TBits b) { return soft::Multiply(x, b); }, [](long double x, long double b) { return x * b; });
  RegisterChain(
      "divide", false, [](TBits t, TBits next) { return soft::Divide(t, next).Value; },
      [](TBits x, TBits b) { return soft::Divide(x, b); }, [](long double x, long double b) { return x / b; });
  RegisterChain(
      "multiply and square root", true,
      [](TBits t, TBits next) { return soft::Divide(soft::Multiply(next, next).Value, t).Value; },
      [](TBits x, TBits b) {
        const TSoftResult product = soft::Multiply(x, b);
        TSoftResult root = soft::SquareRoot(product.Value);
        root.Flags |= product.Flags;
        return root;
      },
      [](long double x, long double b) { return std::sqrt(x * b); });

  static const TOperands o = [] {
    TOperands operands;
    for (const long double x : operands.X) operands.D.push_back(static_cast<double>(x));
    return operands;
  }();
  RegisterIndependent("compare/soft", [](std::size_t i) {
    const soft::TSoftComparison c = soft::CompareSignaling(o.A[i], o.B[i]);
    Keep(c.Order);
    Keep(c.Flags);
  });
  RegisterIndependent("compare/x87", [](std::size_t i) { Keep(o.X[i] < o.Y[i]); });
  RegisterIndependent("store double/soft", [](std::size_t i) {
    const soft::TSoftDouble d = soft::StoreDouble(o.A[i]);
    Keep(d.Value);
    Keep(d.Flags);
  });
  RegisterIndependent("store double/x87", [](std::size_t i) { Keep(static_cast<double>(o.X[i])); });
  RegisterIndependent("widen double/soft", [](std::size_t i) {
    const TSoftResult r = soft::WidenDouble(o.D[i]);
    Keep(r.Value);
    Keep(r.Flags);
  });
  RegisterIndependent("widen double/x87", [](std::size_t i) { Keep(static_cast<long double>(o.D[i])); });
  RegisterIndependent("convert to int64/soft", [](std::size_t i) {
    const soft::TSoftInteger n = soft::ConvertToInt64(o.A[i]);
    Keep(n.Value);
    Keep(n.Flags);
  });
  RegisterIndependent("convert to int64/x87", [](std::size_t i) { Keep(std::llrint(o.X[i])); });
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
