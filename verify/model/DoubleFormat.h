// Doubles as containers: exact widening to extended, and the rounding of a store.
#pragma once

#include "verify/model/Extended.h"

namespace trelvin::reference::detail {

TDecoded FromDoubleBits(double d);

// Rounds to 53 bits with gradual underflow; overflows from 2^1024 − 2^970 on.
TStored RoundToDouble(const TDecoded& value);

}  // namespace trelvin::reference::detail
