/*
 * Computes the measures once and feeds the same set to the degeneracy test, the classification and
 * the heights.
 */
#include "analyser/UAnalyser.h"

#include "core/UConsole.h"
#include "core/UCp1251.h"
#include "core/UMeasures.h"
#include "core/UPointPrompts.h"
#include "analyser/UHeights.h"
#include "analyser/UTriangleKind.h"

namespace trelvin {
namespace {

constexpr std::string_view NoTriangle = Cp1251<"Точки не являются вершинами треугольника">();
constexpr std::string_view TriangleWord = Cp1251<"Треугольник ">();
// One byte per character in code page 1251: eleven letters and the blank make 12.
static_assert(NoTriangle.size() == 40 && TriangleWord.size() == 12);

}  // namespace

void RunAnalyser() {
  SetUpConsole();
  const TTrianglePoints points = AskForPoints();
  const TTriangleMeasures measures = ComputeMeasures(points.A, points.B, points.C);
  // Must come before ComputeHeights, which divides by each side.
  if (IsDegenerate(measures)) {
    WriteLine(NoTriangle);
  } else {
    WriteText(TriangleWord);
    WriteLine(KindWord(ClassifyTriangle(measures)));
    WriteHeights(ComputeHeights(measures));
  }
  WaitForEnter();
}

}  // namespace trelvin
