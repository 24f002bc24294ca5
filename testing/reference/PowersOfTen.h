// Powers of ten held in extended precision, and scaling by them.
#pragma once

#include "TrappingUnit.h"

namespace Reference::Detail {

// v × 10^n for n ≥ 0, v ÷ 10^−n for n < 0, with |n| = a + 32·b + 512·c: one rounded
// step by 10^a, then by 10^(32·b) unless b is 0, then by 10^(512·c) unless c is 0.
// Each power is the extended value nearest to it. |n| must be below 5120.
Extended ScaleByPowerOfTen(TrappingUnit& unit, const Extended& v, int n);

const Extended& Ten();
const Extended& TenToThe17();

// The extended value nearest to 10^−5: the area and right-angle threshold.
const Extended& Epsilon();

}  // namespace Reference::Detail
