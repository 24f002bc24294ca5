// The triangle measures: side lengths, half-perimeter and area by Heron's
// formula, and the floating-point environment they are computed in.
#pragma once

#include "UTypes.h"

namespace trelvin {

// Clears the pending floating-point state and installs the run's environment:
// extended precision, rounding to nearest. The arithmetic of TExtended checks for
// invalid operations, divisions by zero and overflows itself.
void SetUpFloatingPoint();

// The five measures in field order, each rounded to double before the next step.
// May raise EOverflow (a measure too large for a double) or EInvalidOp (an
// infinite coordinate).
TTriangleMeasures ComputeMeasures(TPointXY a, TPointXY b, TPointXY c);

// The points span no triangle: the stored Area is below Epsilon.
inline bool IsDegenerate(const TTriangleMeasures& measures) { return TExtended(measures.Area) < Epsilon; }

}  // namespace trelvin
