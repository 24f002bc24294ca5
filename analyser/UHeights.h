// The altitude report: the heights onto the three sides, largest first.
#pragma once

#include <array>

#include "core/UTypes.h"

namespace trelvin {

struct THeights {
  double HeightAB = 0;
  double HeightBC = 0;
  double HeightCA = 0;
};

// (2 * Area) / side for AB, BC and CA, each stored as a double.
THeights ComputeHeights(const TTriangleMeasures& measures);

// The three stored heights in the order the line shows them, never increasing.
std::array<double, 3> DescendingHeights(const THeights& heights);

// One console statement: the three heights with three decimals, one blank apart.
void WriteHeights(const THeights& heights);

}  // namespace trelvin
