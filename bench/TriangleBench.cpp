// One whole computation per triangle: the measures, the kind and the altitudes,
// and the same with the three altitude texts of the report line.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "BenchRegistry.h"
#include "UFormatFixed.h"
#include "UHeights.h"
#include "UMeasures.h"
#include "UTriangleKind.h"

namespace trelvin::bench {
namespace {

struct TTriangle {
  TPointXY A, B, C;
};

// Points as typed: whole numbers and tenths within a few hundred of the origin;
// only triangles that span an area, as the analyser computes them.
std::vector<TTriangle> Triangles() {
  std::mt19937_64 random(20240605);
  std::uniform_int_distribution<int> coordinate(-3000, 3000);
  auto point = [&] { return TPointXY{coordinate(random) / 10.0, coordinate(random) / 10.0}; };
  std::vector<TTriangle> triangles;
  while (triangles.size() < SetSize) {
    const TTriangle t{point(), point(), point()};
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
