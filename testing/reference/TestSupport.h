// Helpers shared by the reference model's tests.
#pragma once

#include <cstdint>
#include <ostream>

#include "Cases.h"
#include "ExactValues.h"
#include "ExtendedHex.h"
#include "Reference.h"

namespace Reference {

inline void PrintTo(Failure f, std::ostream* os) {
  static const char* const names[] = {"None", "Malformed", "Overflow", "InvalidOp", "ZeroDivide"};
  *os << names[static_cast<int>(f)];
}

}  // namespace Reference

namespace ReferenceTests {

using trelvin::testing::Bits;
using trelvin::testing::Decimal;
using trelvin::testing::KindOf;

// 2^n as an extended value, for normal n.
inline Reference::Extended80 PowerOfTwo(int n, bool negative = false) {
  return {negative, static_cast<std::uint16_t>(16383 + n), std::uint64_t{1} << 63};
}

}  // namespace ReferenceTests
