// Powers of ten held in extended precision, and scaling by them.
#pragma once

#include "verify/model/TrappingUnit.h"

namespace trelvin::reference::detail {

// v × 10^n for n ≥ 0, v ÷ 10^−n for n < 0, with |n| = a + 32·b + 512·c: one rounded
// step by 10^a, then by 10^(32·b) unless b is 0, then by 10^(512·c) unless c is 0.
// Each power is the extended value nearest to it. |n| must be below 5120.
TDecoded ScaleByPowerOfTen(TTrappingUnit& unit, const TDecoded& v, int n);

const TDecoded& Ten();
const TDecoded& TenToThe17();

// The extended value nearest to 10^−5: the area and right-angle threshold.
const TDecoded& Epsilon();

}  // namespace trelvin::reference::detail
