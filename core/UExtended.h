// The 80-bit extended arithmetic of the triangle core.
//
// Every value computed by the core passes through TExtended, so that no step can
// silently fall back to double. Each operation checks its own result: an invalid
// result, a division by zero or an overflow raises its failure at that very step,
// which is where a trapping floating-point unit would stop. Underflow never fails.
// The checks are the only way a step fails: the x87 runs with every exception
// masked (SetUpFloatingPoint), as a trap would come late, with no C++ exception
// of its own, and not at all in the software format; the differential tests hold
// these failures to those of the reference model's unit that traps (TTrappingUnit).
//
// The value is the processor's long double where that is the x87 format, and the
// software format of USoftExtended otherwise (UExtendedBits.h decides); both give
// the same results bit for bit and fail at the same steps.
#pragma once

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "core/UExtendedBits.h"
#include "core/UFailures.h"

#ifdef TRELVIN_SOFT_EXTENDED
#include "core/USoftExtended.h"
#else
#include <cmath>
static_assert(std::numeric_limits<long double>::digits == 64,
              "the hardware format needs the x87 long double (64-bit significand)");
#endif

// A double is rounded once, where it is stored: never kept in an x87 register
// with a wider significand (32-bit x86 computes doubles in SSE2).
static_assert(FLT_EVAL_METHOD == 0, "doubles must be computed as doubles (-msse2 -mfpmath=sse on 32-bit x86)");

namespace trelvin {

// The preconditions of RoundToInt64 and BinaryExponent, read from the fields.
constexpr bool HasMagnitudeBelowTwoTo63(TExtendedBits bits) {
  return bits.BiasedExponent < TExtendedBits::ExponentBias + 63;
}
constexpr bool IsFiniteNonzero(TExtendedBits bits) {
  return bits.BiasedExponent != TExtendedBits::MaxExponent && (bits.BiasedExponent != 0 || bits.Significand != 0);
}

#ifndef TRELVIN_SOFT_EXTENDED

class TExtended {
 public:
  constexpr TExtended() = default;
  constexpr explicit TExtended(double value) : Value(value) {}
  constexpr explicit TExtended(int value) : Value(value) {}
  // Exact: the 64-bit significand holds every 64-bit integer.
  static TExtended FromUInt64(std::uint64_t value) { return FromRaw(static_cast<long double>(value)); }
  static constexpr TExtended FromBits(TExtendedBits bits) { return FromRaw(LongDoubleOf(bits)); }
  static constexpr TExtended Infinity() { return FromRaw(std::numeric_limits<long double>::infinity()); }

  TExtendedBits Bits() const { return TExtendedBits::Of(Value); }

  // The processor's value itself, for the steps that work on it directly: the
  // operators above and below, and Abs, Sqrt, StoreDouble, RoundToInt64 and
  // BinaryExponent after the class.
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
    if (!std::isfinite(r)) [[unlikely]] {
      if (std::isinf(r) && std::isfinite(a.Value) && b.Value == 0) RaiseFloatFault(TFloatFault::ZeroDivide);
      RaiseIfFault(r, a, b);
    }
    return FromRaw(r);
  }
  friend TExtended operator-(TExtended a) { return FromRaw(-a.Value); }

  friend bool operator<(TExtended a, TExtended b) { return a.Value < b.Value; }
  friend bool operator>(TExtended a, TExtended b) { return a.Value > b.Value; }

  bool SignBit() const { return std::signbit(Value); }
  bool IsFinite() const { return std::isfinite(Value); }
  bool IsNaN() const { return std::isnan(Value); }

 private:
  // A finite result is no failure: one comparison on the usual path, and the
  // operands are looked at only for an infinity or a NaN.
  static TExtended Checked(long double r, TExtended a, TExtended b) {
    if (!std::isfinite(r)) [[unlikely]]
      RaiseIfFault(r, a, b);
    return FromRaw(r);
  }
  static void RaiseIfFault(long double r, TExtended a, TExtended b) {
    if (std::isnan(r) && !std::isnan(a.Value) && !std::isnan(b.Value)) RaiseFloatFault(TFloatFault::InvalidOp);
    if (std::isinf(r) && std::isfinite(a.Value) && std::isfinite(b.Value)) RaiseFloatFault(TFloatFault::Overflow);
  }

  // 2^n, exactly, for -16445 <= n <= 16383: by squaring, every partial product a
  // power of two no smaller than the result.
  static constexpr long double PowerOfTwo(int n) {
    assert(n >= -16445 && n <= 16383);
    long double result = 1, factor = n < 0 ? 0.5L : 2.0L;
    for (unsigned k = static_cast<unsigned>(n < 0 ? -n : n); k != 0; k >>= 1) {
      if (k & 1) result *= factor;
      if (k > 1) factor *= factor;
    }
    return result;
  }
  // The fields as a long double: copied where that can be done, and computed
  // exactly from them in a constant expression (a NaN then loses its payload).
  static constexpr long double LongDoubleOf(TExtendedBits bits) {
    if (!std::is_constant_evaluated()) return bits.ToLongDouble();
    long double magnitude;
    if (bits.BiasedExponent == TExtendedBits::MaxExponent)
      magnitude = bits.Significand << 1 == 0 ? std::numeric_limits<long double>::infinity()
                                             : std::numeric_limits<long double>::quiet_NaN();
    else
      magnitude = static_cast<long double>(bits.Significand) *
                  PowerOfTwo((bits.BiasedExponent == 0 ? 1 : bits.BiasedExponent) - TExtendedBits::ExponentBias - 63);
    return bits.Negative ? -magnitude : magnitude;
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

// Precondition: |x| < 2^63. The nearest integer, ties to even.
inline std::int64_t RoundToInt64(TExtended x) {
  assert(HasMagnitudeBelowTwoTo63(x.Bits()));
  return std::llrint(x.Raw());
}

// Precondition: x finite and not zero. e with 2^e <= |x| < 2^(e+1).
inline int BinaryExponent(TExtended x) {
  const TExtendedBits bits = x.Bits();
  assert(IsFiniteNonzero(bits));
  return bits.BiasedExponent != 0 ? bits.BinaryExponent() : std::ilogb(x.Raw());
}

#else

class TExtended {
 public:
  constexpr TExtended() = default;
  constexpr explicit TExtended(double value) : Fields(soft::WidenDouble(value).Value) {}
  constexpr explicit TExtended(int value) : Fields(soft::WidenInt64(value)) {}
  static constexpr TExtended FromUInt64(std::uint64_t value) { return FromBits(soft::WidenUInt64(value)); }
  static constexpr TExtended FromBits(TExtendedBits bits) {
    TExtended r;
    r.Fields = bits;
    return r;
  }
  static constexpr TExtended Infinity() {
    return FromBits({false, TExtendedBits::MaxExponent, TExtendedBits::IntegerBit});
  }

  constexpr TExtendedBits Bits() const { return Fields; }

  friend TExtended operator+(TExtended a, TExtended b) { return Checked(soft::Add(a.Fields, b.Fields)); }
  friend TExtended operator-(TExtended a, TExtended b) { return Checked(soft::Subtract(a.Fields, b.Fields)); }
  friend TExtended operator*(TExtended a, TExtended b) { return Checked(soft::Multiply(a.Fields, b.Fields)); }
  friend TExtended operator/(TExtended a, TExtended b) { return Checked(soft::Divide(a.Fields, b.Fields)); }
  friend TExtended operator-(TExtended a) {
    a.Fields.Negative = !a.Fields.Negative;
    return a;
  }

  // As the processor's < and >, which order NaNs with nothing.
  friend bool operator<(TExtended a, TExtended b) {
    return soft::CompareSignaling(a.Fields, b.Fields).Order == soft::TSoftOrder::Less;
  }
  friend bool operator>(TExtended a, TExtended b) {
    return soft::CompareSignaling(a.Fields, b.Fields).Order == soft::TSoftOrder::Greater;
  }

  constexpr bool SignBit() const { return Fields.Negative; }
  constexpr bool IsFinite() const { return Fields.BiasedExponent != TExtendedBits::MaxExponent; }
  constexpr bool IsNaN() const { return !IsFinite() && Fields.Significand << 1 != 0; }

 private:
  friend TExtended Sqrt(TExtended x);
  friend double StoreDouble(TExtended x);

  // The flags of a result raise its failure here, inline, so that the failure
  // points at the step that met it.
  [[gnu::always_inline]] static TExtended Checked(soft::TSoftResult r) {
    RaiseFlags(r.Flags);
    return FromBits(r.Value);
  }
  [[gnu::always_inline]] static void RaiseFlags(std::uint8_t flags) {
    if (flags == 0) [[likely]]
      return;
    if (flags & soft::FlagInvalid) RaiseFloatFault(TFloatFault::InvalidOp);
    if (flags & soft::FlagZeroDivide) RaiseFloatFault(TFloatFault::ZeroDivide);
    RaiseFloatFault(TFloatFault::Overflow);
  }

  TExtendedBits Fields;
};

inline TExtended Abs(TExtended x) {
  TExtendedBits bits = x.Bits();
  bits.Negative = false;
  return TExtended::FromBits(bits);
}

// Correctly rounded square root; the root of a negative number is invalid.
inline TExtended Sqrt(TExtended x) { return TExtended::Checked(soft::SquareRoot(x.Bits())); }

// Rounds to double as a store into a double field does: a finite value that does
// not fit (from 2^1024 - 2^970 in magnitude upward) overflows; gradual underflow.
inline double StoreDouble(TExtended x) {
  const soft::TSoftDouble d = soft::StoreDouble(x.Bits());
  TExtended::RaiseFlags(d.Flags);
  return d.Value;
}

// Precondition: |x| < 2^63. The nearest integer, ties to even.
inline std::int64_t RoundToInt64(TExtended x) {
  assert(HasMagnitudeBelowTwoTo63(x.Bits()));
  return soft::ConvertToInt64(x.Bits()).Value;
}

// Precondition: x finite and not zero. e with 2^e <= |x| < 2^(e+1).
inline int BinaryExponent(TExtended x) {
  assert(IsFiniteNonzero(x.Bits()));
  return soft::BinaryExponent(x.Bits());
}

#endif

}  // namespace trelvin
