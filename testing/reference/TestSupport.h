// Helpers shared by the reference model's tests.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "Cases.h"
#include "Reference.h"

namespace trelvin {

inline void PrintTo(const TExtendedBits& v, std::ostream* os) {
  *os << (v.Negative ? "-" : "+") << std::hex << " exponent 0x" << v.BiasedExponent << " significand 0x"
      << v.Significand << std::dec;
}

}  // namespace trelvin

namespace trelvin::reference {

inline void PrintTo(TOutcome f, std::ostream* os) {
  static const char* const names[] = {"None", "Malformed", "Overflow", "InvalidOp", "ZeroDivide"};
  *os << names[static_cast<int>(f)];
}

}  // namespace trelvin::reference

namespace trelvin::reference {

// A decimal as the nearest double; the input and expected values of the tests.
inline double D(const char* text) { return std::strtod(text, nullptr); }

inline std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// The model's kind for a case's kind (a case without a triangle has none: not asked).
inline reference::TKind KindOf(trelvin::testing::TKindCase kind) {
  switch (kind) {
    case trelvin::testing::TKindCase::Right: return reference::TKind::Right;
    case trelvin::testing::TKindCase::Obtuse: return reference::TKind::Obtuse;
    case trelvin::testing::TKindCase::Acute:
    case trelvin::testing::TKindCase::None: break;
  }
  return reference::TKind::Acute;
}

// 2^n as an extended value, for normal n.
inline TExtendedBits PowerOfTwo(int n, bool negative = false) {
  return {negative, static_cast<std::uint16_t>(16383 + n), std::uint64_t{1} << 63};
}

}  // namespace trelvin::reference
