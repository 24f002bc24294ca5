/*
 * Computes extended-precision arithmetic on decoded values with big integers. The operations
 * settle NaNs, infinities and zeros first, then form an integer with a power-of-two exponent and
 * round it once to the extended format. Finite values are kept in one form, with bit 63 set unless
 * the exponent is at its minimum, and Compare depends on that. The thread_local integers are
 * scratch space, assigned anew before each use.
 */
#include "verify/model/Extended.h"

#include <algorithm>
#include <bit>

#include "verify/model/Rounding.h"

namespace trelvin::reference::detail {
namespace {

using TClass = TDecoded::TClass;

constexpr int ExponentBias = 16383;
constexpr std::uint16_t AllOnesExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// Needs a nonzero significand and an exponent not below MinExponent, or the shift would be
// negative. The value 3 with exponent 0 becomes 3 * 2^62 with exponent -62.
TDecoded Finite(bool negative, std::uint64_t significand, long exponent) {
  // Shift up to bit 63, but never below the subnormal exponent.
  const long shift = std::min<long>(std::countl_zero(significand), exponent - TDecoded::MinExponent);
  return {TClass::Finite, negative, significand << shift, static_cast<std::int32_t>(exponent - shift)};
}

// On overflow the value is only a default, so the outcome has to be looked at first. Underflow to
// zero keeps the sign and counts as no trap.
TRounded FromRounding(bool negative, const TRoundedBits& bits) {
  if (bits.Overflow) return {TOutcome::Overflow, {}};
  if (bits.Significand == 0) return {TOutcome::None, Zero(negative)};
  return {TOutcome::None, Finite(negative, bits.Significand, bits.Exponent)};
}

TRounded Invalid() { return {TOutcome::InvalidOp, {}}; }

int BitWidth(std::uint64_t v) { return static_cast<int>(std::bit_width(v)); }

// Far below the rounding position a nonzero addend only tips the rounding, so
// it is stood in for by one unit this many bits below the larger operand.
constexpr long AddendFloor = 130;

}  // namespace

TDecoded Infinity(bool negative) { return {TClass::Infinite, negative, IntegerBit, AllOnesExponent}; }
TDecoded Zero(bool negative) { return {TClass::Zero, negative, 0, 0}; }
bool IsFinite(const TDecoded& v) { return v.Kind == TClass::Zero || v.Kind == TClass::Finite; }

TDecoded Negated(TDecoded v) {
  v.Negative = !v.Negative;
  return v;
}

TDecoded Magnitude(TDecoded v) {
  v.Negative = false;
  return v;
}

TDecoded FromInteger(std::uint64_t value) { return value == 0 ? Zero(false) : Finite(false, value, 0); }

TDecoded FromFields(const TExtendedBits& f) {
  if (f.BiasedExponent == AllOnesExponent) {
    // The integer bit is ignored here, so an infinity is recognised with or without it.
    if ((f.Significand & ~IntegerBit) == 0) return Infinity(f.Negative);
    return {TClass::NaN, f.Negative, f.Significand, AllOnesExponent};
  }
  if (f.Significand == 0) return Zero(f.Negative);
  // Biased exponent 0 has the same unit as 1, namely 2^-16445.
  const long unit = std::max<long>(f.BiasedExponent, 1) - ExponentBias - 63;
  // A significand with bit 63 clear under a larger exponent is shifted into the unique form, so
  // ToFields may return different fields for the same value.
  return Finite(f.Negative, f.Significand, unit);
}

TExtendedBits ToFields(const TDecoded& v) {
  switch (v.Kind) {
    case TClass::Zero: return {v.Negative, 0, 0};
    case TClass::Infinite: return {v.Negative, AllOnesExponent, IntegerBit};
    // Sets the integer bit and the bit below it, so a NaN leaves as a quiet one with the rest of
    // its payload kept.
    case TClass::NaN: return {v.Negative, AllOnesExponent, v.Significand | IntegerBit | (IntegerBit >> 1)};
    case TClass::Finite: break;
  }
  const bool normal = (v.Significand & IntegerBit) != 0;
  const auto biased = normal ? static_cast<std::uint16_t>(v.Exponent + ExponentBias + 63) : std::uint16_t{0};
  return {v.Negative, biased, v.Significand};
}

std::partial_ordering Compare(const TDecoded& a, const TDecoded& b) {
  if (a.Kind == TClass::NaN || b.Kind == TClass::NaN) return std::partial_ordering::unordered;
  if (a.Kind == TClass::Zero && b.Kind == TClass::Zero) return std::partial_ordering::equivalent;
  // Zero ranks between the negative and positive values whatever its own sign.
  const int signA = a.Kind == TClass::Zero ? 0 : (a.Negative ? -1 : 1);
  const int signB = b.Kind == TClass::Zero ? 0 : (b.Negative ? -1 : 1);
  if (signA != signB) return signA <=> signB;
  // Same nonzero sign: order the magnitudes, then flip for negatives.
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (a.Kind == TClass::Infinite || b.Kind == TClass::Infinite)
    magnitude = (a.Kind == TClass::Infinite) <=> (b.Kind == TClass::Infinite);
  else if (a.Exponent != b.Exponent)  // the unique form orders by exponent first
    magnitude = a.Exponent <=> b.Exponent;
  else
    magnitude = a.Significand <=> b.Significand;
  // Comparing 0 with the ordering reverses it: for -2 against -1 the magnitude is greater, so the
  // result is less.
  return signA < 0 ? 0 <=> magnitude : magnitude <=> 0;
}

TRounded Add(const TDecoded& a, const TDecoded& b) {
  if (a.Kind == TClass::NaN || b.Kind == TClass::NaN) return Invalid();
  if (a.Kind == TClass::Infinite || b.Kind == TClass::Infinite) {
    if (a.Kind == b.Kind && a.Negative != b.Negative) return Invalid();
    return {TOutcome::None, a.Kind == TClass::Infinite ? a : b};
  }
  // Two zeros add up to -0 only when both are negative.
  if (a.Kind == TClass::Zero && b.Kind == TClass::Zero) return {TOutcome::None, Zero(a.Negative && b.Negative)};
  if (a.Kind == TClass::Zero) return {TOutcome::None, b};
  if (b.Kind == TClass::Zero) return {TOutcome::None, a};

  const TDecoded& big = a.Exponent >= b.Exponent ? a : b;
  const TDecoded& small = a.Exponent >= b.Exponent ? b : a;
  thread_local mpz_class n, m;
  // The larger operand is shifted up to the unit of the smaller one. For 1 + 0.5 the gap is 1, and
  // 2^64 + 2^63 with exponent -64 is 1.5.
  const long gap = static_cast<long>(big.Exponent) - small.Exponent;
  const long shift = std::min(gap, AddendFloor);
  AssignUint64(n, big.Significand);
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
  if (gap > AddendFloor)
    m = 1;
  else
    AssignUint64(m, small.Significand);
  bool negative = big.Negative;
  if (big.Negative == small.Negative) {
    n += m;
  } else {
    n -= m;
    // Exact cancellation gives +0 whichever operand was negative.
    if (sgn(n) == 0) return {TOutcome::None, Zero(false)};
    // Happens only when the exponents are equal and the operand taken as big has the smaller
    // significand, as in 1 - 1.5.
    if (sgn(n) < 0) {
      n = -n;
      negative = !negative;
    }
  }
  return FromRounding(negative, RoundToFormat(ExtendedFormat, n, big.Exponent - shift, false));
}

TRounded Subtract(const TDecoded& a, const TDecoded& b) { return Add(a, Negated(b)); }

TRounded Multiply(const TDecoded& a, const TDecoded& b) {
  if (a.Kind == TClass::NaN || b.Kind == TClass::NaN) return Invalid();
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == TClass::Infinite || b.Kind == TClass::Infinite) {
    if (a.Kind == TClass::Zero || b.Kind == TClass::Zero) return Invalid();
    return {TOutcome::None, Infinity(negative)};
  }
  if (a.Kind == TClass::Zero || b.Kind == TClass::Zero) return {TOutcome::None, Zero(negative)};
  thread_local mpz_class n;
  AssignUint64(n, a.Significand);
  MultiplyByUint64(n, b.Significand);
  // The product of two 64-bit significands is held exactly, so this is the only rounding.
  return FromRounding(negative, RoundToFormat(ExtendedFormat, n, static_cast<long>(a.Exponent) + b.Exponent, false));
}

TRounded Divide(const TDecoded& a, const TDecoded& b) {
  if (a.Kind == TClass::NaN || b.Kind == TClass::NaN) return Invalid();
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == TClass::Infinite)
    return b.Kind == TClass::Infinite ? Invalid() : TRounded{TOutcome::None, Infinity(negative)};
  if (b.Kind == TClass::Infinite) return {TOutcome::None, Zero(negative)};
  // An infinite dividend has already returned, so only a finite nonzero one reports ZeroDivide; 0
  // / 0 is invalid.
  if (b.Kind == TClass::Zero) return a.Kind == TClass::Zero ? Invalid() : TRounded{TOutcome::ZeroDivide, {}};
  if (a.Kind == TClass::Zero) return {TOutcome::None, Zero(negative)};
  // Scale the dividend so that the quotient has at least 66 bits; the remainder is the sticky bit.
  const long scale = 67 + BitWidth(b.Significand) - BitWidth(a.Significand);
  thread_local mpz_class n, d, r;
  AssignUint64(n, a.Significand);
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(scale));
  AssignUint64(d, b.Significand);
  mpz_tdiv_qr(n.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  const long e = static_cast<long>(a.Exponent) - b.Exponent - scale;
  return FromRounding(negative, RoundToFormat(ExtendedFormat, n, e, sgn(r) != 0));
}

TRounded SquareRoot(const TDecoded& a) {
  if (a.Kind == TClass::NaN) return Invalid();
  if (a.Kind == TClass::Zero) return {TOutcome::None, a};  // √−0 is −0
  // Comes after the zero test, so that -0 is not rejected, and before the infinity test, so that
  // negative infinity is.
  if (a.Negative) return Invalid();
  if (a.Kind == TClass::Infinite) return {TOutcome::None, a};
  // An even exponent and at least 133 bits under the root give a root of at least 67 bits.
  long scale = std::max(0, 133 - BitWidth(a.Significand));
  // The exponent is halved below, so it must be even. For 2 it is -62 - 69 = -131, and the scale
  // becomes 70. The remainder of a negative odd number is -1, hence the test against 0.
  if ((a.Exponent - scale) % 2 != 0) ++scale;
  thread_local mpz_class n, root, rest;
  AssignUint64(n, a.Significand);
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(scale));
  mpz_sqrtrem(root.get_mpz_t(), rest.get_mpz_t(), n.get_mpz_t());
  // A nonzero rest marks the root as inexact, so the rounding does not take a cut-off root for an
  // exact one.
  return FromRounding(false, RoundToFormat(ExtendedFormat, root, (a.Exponent - scale) / 2, sgn(rest) != 0));
}

}  // namespace trelvin::reference::detail
