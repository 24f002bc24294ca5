/*
 * Judges three entered points by their measures alone, after setting up code page 1251, in which
 * the message is encoded.
 */
#include "check/UCheck.h"

#include "core/UConsole.h"
#include "core/UCp1251.h"
#include "core/UMeasures.h"
#include "core/UPointPrompts.h"

namespace trelvin {
namespace {

constexpr std::string_view NoTriangle = Cp1251<"Из данных точек невозможно построить треугольник">();
// One byte per character: 43 letters and 5 spaces.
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
