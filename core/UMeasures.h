// The triangle measures: side lengths, half-perimeter and area by Heron's formula.
#pragma once

#include "core/UTypes.h"

namespace trelvin {

// The five measures in field order, each rounded to double before the next step.
// May raise EOverflow (a measure too large for a double) or EInvalidOp (an
// infinite coordinate).
TTriangleMeasures ComputeMeasures(TPointXY a, TPointXY b, TPointXY c);

// The points span no triangle: the stored Area is below Epsilon.
inline bool IsDegenerate(const TTriangleMeasures& measures) { return TExtended(measures.Area) < Epsilon; }

}  // namespace trelvin
