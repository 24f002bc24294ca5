// Doubles as containers: exact widening to extended, and the rounding of a store.
#pragma once

#include "Extended.h"

namespace Reference::Detail {

Extended FromDoubleBits(double d);

// Rounds to 53 bits with gradual underflow; overflows from 2^1024 − 2^970 on.
Stored RoundToDouble(const Extended& value);

}  // namespace Reference::Detail
