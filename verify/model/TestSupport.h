// Helpers shared by the reference model's tests.
#pragma once

#include <cstdint>
#include <ostream>

#include "verify/cases/Cases.h"
#include "verify/cases/ExactValues.h"
#include "verify/cases/ExtendedHex.h"
#include "verify/model/Reference.h"

namespace trelvin::reference {

inline void PrintTo(TOutcome f, std::ostream* os) {
  static const char* const names[] = {"None", "Malformed", "Overflow", "InvalidOp", "ZeroDivide"};
  *os << names[static_cast<int>(f)];
}

}  // namespace trelvin::reference

namespace trelvin::reference {

using trelvin::verify::Bits;
using trelvin::verify::Decimal;
using trelvin::verify::KindOf;

// 2^n as an extended value, for normal n.
inline TExtendedBits PowerOfTwo(int n, bool negative = false) {
  return {negative, static_cast<std::uint16_t>(16383 + n), std::uint64_t{1} << 63};
}

}  // namespace trelvin::reference
