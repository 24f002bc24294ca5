#include "UCheck.h"

#include "UConsole.h"
#include "UCp1251.h"
#include "UMeasures.h"
#include "UPromptTexts.h"

namespace trelvin {
namespace {

constexpr std::string_view NoTriangle = Cp1251<"Из данных точек невозможно построить треугольник">();
static_assert(NoTriangle.size() == 48);

}  // namespace

void RunCheck() {
  SetUpConsole();
  WriteText(PromptA);
  const TPointXY a = ReadPoint();
  WriteText(PromptB);
  const TPointXY b = ReadPoint();
  WriteText(PromptC);
  const TPointXY c = ReadPoint();
  const TTriangleMeasures measures = ComputeMeasures(a, b, c);
  if (IsDegenerate(measures)) WriteLine(NoTriangle);
  WaitForEnter();
}

}  // namespace trelvin
