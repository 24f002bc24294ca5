/*
 * Sets up the console, reads three points and reports only a degenerate triangle.
 */
#include "UCheck.h"

#include "UConsole.h"
#include "UCp1251.h"
#include "UMeasures.h"
#include "UPointPrompts.h"

namespace trelvin {
namespace {

constexpr std::string_view NoTriangle = Cp1251<"Из данных точек невозможно построить треугольник">();
// One byte per character: 43 letters and 5 spaces; as UTF-8 it would be 91.
static_assert(NoTriangle.size() == 48);

}  // namespace

void RunCheck() {
  SetUpConsole();
  const TTrianglePoints points = AskForPoints();
  const TTriangleMeasures measures = ComputeMeasures(points.A, points.B, points.C);
  if (IsDegenerate(measures)) WriteLine(NoTriangle);
  WaitForEnter();
}

}  // namespace trelvin
