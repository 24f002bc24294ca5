// One whole computation per triangle: the measures, the kind and the altitudes,
// and the same with the three altitude texts of the report line.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "core/UMeasures.h"
#include "analyser/UFormatFixed.h"
#include "analyser/UHeights.h"
#include "analyser/UTriangleKind.h"
#include "bench/BenchRegistry.h"
#include "verify/support/UInputGenerator.h"

namespace trelvin::bench {
namespace {

using verify::TTriangle;

// Points as typed, only triangles that span an area, as the analyser computes them.
std::vector<TTriangle> Triangles() {
  verify::TInputGenerator generate(4);
  std::vector<TTriangle> triangles;
  while (triangles.size() < SetSize) {
    const TTriangle t = generate.TypedTriangle();
    if (!IsDegenerate(ComputeMeasures(t.A, t.B, t.C))) triangles.push_back(t);
  }
  return triangles;
}

// The computations, each up to a later step of the analyser's report.
TTriangleMeasures Measures(const TTriangle& t) { return ComputeMeasures(t.A, t.B, t.C); }

struct TComputation {
  bool Degenerate;
  TTriangleKind Kind;
  THeights Heights;
};
TComputation Computation(const TTriangle& t) {
  const TTriangleMeasures measures = ComputeMeasures(t.A, t.B, t.C);
  return {IsDegenerate(measures), ClassifyTriangle(measures), ComputeHeights(measures)};
}

struct TComputationAndTexts {
  bool Degenerate;
  TTriangleKind Kind;
  std::array<TNumberText, 3> Texts;
};
TComputationAndTexts ComputationAndTexts(const TTriangle& t) {
  const TTriangleMeasures measures = ComputeMeasures(t.A, t.B, t.C);
  const std::array<double, 3> order = DescendingHeights(ComputeHeights(measures));
  return {IsDegenerate(measures),
          ClassifyTriangle(measures),
          {FormatFixed(TExtended(order[0]), 0, 3), FormatFixed(TExtended(order[1]), 0, 3),
           FormatFixed(TExtended(order[2]), 0, 3)}};
}

template <auto Compute>
void PerTriangle(benchmark::State& state) {
  const std::vector<TTriangle> triangles = Triangles();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto result = Compute(triangles[i++ % SetSize]);
    benchmark::DoNotOptimize(result);
  }
}

}  // namespace

void RegisterTriangleBenchmarks() {
  Register("Triangle/ComputeMeasures", PerTriangle<Measures>);
  Register("Triangle/MeasuresKindHeights", PerTriangle<Computation>);
  Register("Triangle/MeasuresKindHeightsTexts", PerTriangle<ComputationAndTexts>);
}

}  // namespace trelvin::bench
