// One whole computation per triangle: the measures, the kind and the altitudes,
// and the same with the three altitude texts of the report line.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "BenchRegistry.h"
#include "UFormatFixed.h"
#include "UHeights.h"
#include "UInputGenerator.h"
#include "UMeasures.h"
#include "UTriangleKind.h"

namespace trelvin::bench {
namespace {

using testing::TTriangle;

// Points as typed, only triangles that span an area, as the analyser computes them.
std::vector<TTriangle> Triangles() {
  testing::TInputGenerator generate(4);
  std::vector<TTriangle> triangles;
  while (triangles.size() < SetSize) {
    const TTriangle t = generate.TypedTriangle();
    if (!IsDegenerate(ComputeMeasures(t.A, t.B, t.C))) triangles.push_back(t);
  }
  return triangles;
}

void Measures(benchmark::State& state) {
  const std::vector<TTriangle> triangles = Triangles();
  std::size_t i = 0;
  for (auto _ : state) {
    const TTriangle& t = triangles[i++ % SetSize];
    const TTriangleMeasures measures = ComputeMeasures(t.A, t.B, t.C);
    benchmark::DoNotOptimize(measures);
  }
}

void WholeComputation(benchmark::State& state) {
  const std::vector<TTriangle> triangles = Triangles();
  std::size_t i = 0;
  for (auto _ : state) {
    const TTriangle& t = triangles[i++ % SetSize];
    const TTriangleMeasures measures = ComputeMeasures(t.A, t.B, t.C);
    const bool degenerate = IsDegenerate(measures);
    const TTriangleKind kind = ClassifyTriangle(measures);
    const THeights heights = ComputeHeights(measures);
    benchmark::DoNotOptimize(degenerate);
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(heights);
  }
}

void WholeComputationAndTexts(benchmark::State& state) {
  const std::vector<TTriangle> triangles = Triangles();
  std::size_t i = 0;
  for (auto _ : state) {
    const TTriangle& t = triangles[i++ % SetSize];
    const TTriangleMeasures measures = ComputeMeasures(t.A, t.B, t.C);
    const bool degenerate = IsDegenerate(measures);
    const TTriangleKind kind = ClassifyTriangle(measures);
    const std::array<double, 3> order = DescendingHeights(ComputeHeights(measures));
    const TNumberText first = FormatFixed(TExtended(order[0]), 0, 3);
    const TNumberText second = FormatFixed(TExtended(order[1]), 0, 3);
    const TNumberText third = FormatFixed(TExtended(order[2]), 0, 3);
    benchmark::DoNotOptimize(degenerate);
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
    benchmark::DoNotOptimize(third);
  }
}

}  // namespace

void RegisterTriangleBenchmarks() {
  Register("Triangle/ComputeMeasures", Measures);
  Register("Triangle/MeasuresKindHeights", WholeComputation);
  Register("Triangle/MeasuresKindHeightsTexts", WholeComputationAndTexts);
}

}  // namespace trelvin::bench
