// The 80-bit extended arithmetic of the triangle core.
//
// Every value computed by the core passes through TExtended, so that no step can
// silently fall back to double. Each operation checks its own result: an invalid
// result, a division by zero or an overflow raises its failure at that very step,
// which is where a trapping floating-point unit would stop. Underflow never fails.
#pragma once

#include <cmath>
#include <limits>

#include "UFailures.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the core needs the 80-bit extended format (64-bit significand)");

namespace trelvin {

class TExtended {
 public:
  constexpr TExtended() = default;
  constexpr explicit TExtended(double value) : Value(value) {}
  constexpr explicit TExtended(int value) : Value(value) {}
  static constexpr TExtended FromRaw(long double value) {
    TExtended r;
    r.Value = value;
    return r;
  }

  constexpr long double Raw() const { return Value; }

  friend TExtended operator+(TExtended a, TExtended b) { return Checked(a.Value + b.Value, a, b); }
  friend TExtended operator-(TExtended a, TExtended b) { return Checked(a.Value - b.Value, a, b); }
  friend TExtended operator*(TExtended a, TExtended b) { return Checked(a.Value * b.Value, a, b); }
  friend TExtended operator/(TExtended a, TExtended b) {
    const long double r = a.Value / b.Value;
    if (std::isinf(r) && std::isfinite(a.Value) && b.Value == 0) RaiseFloatFault(TFloatFault::ZeroDivide);
    return Checked(r, a, b);
  }
  friend TExtended operator-(TExtended a) { return FromRaw(-a.Value); }

  friend bool operator<(TExtended a, TExtended b) { return a.Value < b.Value; }
  friend bool operator>(TExtended a, TExtended b) { return a.Value > b.Value; }

  bool SignBit() const { return std::signbit(Value); }
  bool IsFinite() const { return std::isfinite(Value); }

 private:
  static TExtended Checked(long double r, TExtended a, TExtended b) {
    if (std::isnan(r) && !std::isnan(a.Value) && !std::isnan(b.Value)) [[unlikely]]
      RaiseFloatFault(TFloatFault::InvalidOp);
    if (std::isinf(r) && std::isfinite(a.Value) && std::isfinite(b.Value)) [[unlikely]]
      RaiseFloatFault(TFloatFault::Overflow);
    return FromRaw(r);
  }

  long double Value = 0;
};

inline TExtended Abs(TExtended x) { return TExtended::FromRaw(std::fabs(x.Raw())); }

// Correctly rounded square root; the root of a negative number is invalid.
inline TExtended Sqrt(TExtended x) {
  if (x.Raw() < 0) [[unlikely]]
    RaiseFloatFault(TFloatFault::InvalidOp);
  return TExtended::FromRaw(std::sqrt(x.Raw()));
}

// Rounds to double as a store into a double field does: a finite value that does
// not fit (from 2^1024 - 2^970 in magnitude upward) overflows; gradual underflow.
inline double StoreDouble(TExtended x) {
  const double d = static_cast<double>(x.Raw());
  if (std::isinf(d) && x.IsFinite()) [[unlikely]]
    RaiseFloatFault(TFloatFault::Overflow);
  return d;
}

}  // namespace trelvin
