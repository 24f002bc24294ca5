// A decoded x87 extended value and its correctly rounded arithmetic.
#pragma once

#include <compare>
#include <cstdint>

#include "verify/model/Reference.h"

namespace trelvin::reference::detail {

struct TDecoded {
  enum class TClass : std::uint8_t { Zero, Finite, Infinite, NaN };
  static constexpr long MinExponent = -16445;  // the unit of the smallest subnormal

  TClass Kind = TClass::Zero;
  bool Negative = false;
  // Finite: the value is Significand × 2^Exponent, with bit 63 set unless
  // Exponent is MinExponent (a subnormal), so every value has one form.
  std::uint64_t Significand = 0;
  std::int32_t Exponent = 0;
};

TDecoded FromFields(const TExtendedBits& fields);
TExtendedBits ToFields(const TDecoded& value);
TDecoded FromInteger(std::uint64_t value);
TDecoded Infinity(bool negative);
TDecoded Zero(bool negative);
TDecoded Negated(TDecoded value);
TDecoded Magnitude(TDecoded value);
bool IsFinite(const TDecoded& value);

// Exact comparison of values; unordered with a NaN, and −0 equals +0.
std::partial_ordering Compare(const TDecoded& a, const TDecoded& b);

// The result rounded to the extended format, or the failure the operation traps with.
struct TRounded {
  TOutcome Outcome;
  TDecoded Value;
};
TRounded Add(const TDecoded& a, const TDecoded& b);
TRounded Subtract(const TDecoded& a, const TDecoded& b);
TRounded Multiply(const TDecoded& a, const TDecoded& b);
TRounded Divide(const TDecoded& a, const TDecoded& b);
TRounded SquareRoot(const TDecoded& a);

}  // namespace trelvin::reference::detail
