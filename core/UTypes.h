// Declarations shared by the whole triangle core and both programs.
#pragma once

#include "core/UExtended.h"

namespace trelvin {

struct TPointXY {
  double X = 0;
  double Y = 0;
};

// Each field is rounded to double when stored, before the next one is computed.
struct TTriangleMeasures {
  double SideAB = 0;
  double SideBC = 0;
  double SideCA = 0;
  double HalfPerimeter = 0;
  double Area = 0;
};

// The extended value nearest to 1e-5 (about 5.1e-26 below it): the absolute
// threshold below which an area spans no triangle.
inline constexpr TExtended Epsilon = TExtended::FromBits({false, 0x3FEE, 0xA7C5AC471B478423});

}  // namespace trelvin
