/*
 * Extended arithmetic done on integers with GMP, a finite value being its significand times 2 to
 * its exponent. Each operation settles NaN, infinity and zero first, then forms an integer result,
 * exact or with a flag for a lost remainder. RoundToFormat rounds that once, and FromRounding
 * brings it back to the unique form that Compare and ToFields depend on.
 */
#include "Extended.h"

#include <algorithm>
#include <bit>

#include "Rounding.h"

namespace Reference::Detail {
namespace {

using Class = Extended::Class;

constexpr int ExponentBias = 16383;
constexpr std::uint16_t AllOnesExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// Gives the unique form: bit 63 set, or the exponent at its minimum. The significand must be
// nonzero, since its 64 leading zeros could make an undefined shift, and the exponent must not be
// below the minimum, which would make the shift negative.
Extended Finite(bool negative, std::uint64_t significand, long exponent) {
  // Shift up to bit 63, but never below the subnormal exponent.
  const long shift = std::min<long>(std::countl_zero(significand), exponent - Extended::MinExponent);
  return {Class::Finite, negative, significand << shift, static_cast<std::int32_t>(exponent - shift)};
}

// A nonzero result that rounds away to nothing becomes a zero of its own sign, without a failure.
Rounded FromRounding(bool negative, const RoundedBits& bits) {
  if (bits.Overflow) return {Failure::Overflow, {}};
  if (bits.Significand == 0) return {Failure::None, Zero(negative)};
  return {Failure::None, Finite(negative, bits.Significand, bits.Exponent)};
}

Rounded Invalid() { return {Failure::InvalidOp, {}}; }

int BitWidth(std::uint64_t v) { return static_cast<int>(std::bit_width(v)); }

// Far below the rounding position a nonzero addend only tips the rounding, so
// it is stood in for by one unit this many bits below the larger operand.
constexpr long AddendFloor = 130;

}  // namespace

Extended Infinity(bool negative) { return {Class::Infinite, negative, IntegerBit, AllOnesExponent}; }
Extended Zero(bool negative) { return {Class::Zero, negative, 0, 0}; }
bool IsFinite(const Extended& v) { return v.Kind == Class::Zero || v.Kind == Class::Finite; }

Extended Negated(Extended v) {
  v.Negative = !v.Negative;
  return v;
}

Extended Magnitude(Extended v) {
  v.Negative = false;
  return v;
}

// 10 has 60 leading zeros, so it becomes 10 * 2^60 at exponent -60.
Extended FromInteger(std::uint64_t value) { return value == 0 ? Zero(false) : Finite(false, value, 0); }

Extended FromFields(const Extended80& f) {
  if (f.BiasedExponent == AllOnesExponent) {
    // Bit 63 plays no part in telling infinity from NaN.
    if ((f.Significand & ~IntegerBit) == 0) return Infinity(f.Negative);
    return {Class::NaN, f.Negative, f.Significand, AllOnesExponent};
  }
  if (f.Significand == 0) return Zero(f.Negative);
  // Fields 0 and 1 share the unit 1 - 16383 - 63 = -16445. Field 16383 gives -63, so 1.0 is 2^63
  // at exponent -63.
  const long unit = std::max<long>(f.BiasedExponent, 1) - ExponentBias - 63;
  return Finite(f.Negative, f.Significand, unit);
}

Extended80 ToFields(const Extended& v) {
  switch (v.Kind) {
    case Class::Zero: return {v.Negative, 0, 0};
    case Class::Infinite: return {v.Negative, AllOnesExponent, IntegerBit};
    // Setting bit 62 makes the NaN quiet; the rest of its payload stays.
    case Class::NaN: return {v.Negative, AllOnesExponent, v.Significand | IntegerBit | (IntegerBit >> 1)};
    case Class::Finite: break;
  }
  // In the unique form a clear bit 63 means the minimum exponent, which field 0 stands for. A
  // value read from field 0 with bit 63 set comes back with field 1.
  const bool normal = (v.Significand & IntegerBit) != 0;
  const auto biased = normal ? static_cast<std::uint16_t>(v.Exponent + ExponentBias + 63) : std::uint16_t{0};
  return {v.Negative, biased, v.Significand};
}

std::partial_ordering Compare(const Extended& a, const Extended& b) {
  if (a.Kind == Class::NaN || b.Kind == Class::NaN) return std::partial_ordering::unordered;
  if (a.Kind == Class::Zero && b.Kind == Class::Zero) return std::partial_ordering::equivalent;
  // Zero ranks as 0 between the signs, so past the next test both values are nonzero with the same
  // sign.
  const int signA = a.Kind == Class::Zero ? 0 : (a.Negative ? -1 : 1);
  const int signB = b.Kind == Class::Zero ? 0 : (b.Negative ? -1 : 1);
  if (signA != signB) return signA <=> signB;
  // Same nonzero sign: order the magnitudes, then flip for negatives.
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (a.Kind == Class::Infinite || b.Kind == Class::Infinite)
    magnitude = (a.Kind == Class::Infinite) <=> (b.Kind == Class::Infinite);
  else if (a.Exponent != b.Exponent)  // the unique form orders by exponent first
    magnitude = a.Exponent <=> b.Exponent;
  else
    magnitude = a.Significand <=> b.Significand;
  // Comparing an ordering with 0 on its right returns it unchanged; 0 on the left reverses it, so
  // -3 comes before -2.
  return signA < 0 ? 0 <=> magnitude : magnitude <=> 0;
}

Rounded Add(const Extended& a, const Extended& b) {
  if (a.Kind == Class::NaN || b.Kind == Class::NaN) return Invalid();
  if (a.Kind == Class::Infinite || b.Kind == Class::Infinite) {
    // Infinities of opposite sign have no sum; otherwise the infinite operand is the result.
    if (a.Kind == b.Kind && a.Negative != b.Negative) return Invalid();
    return {Failure::None, a.Kind == Class::Infinite ? a : b};
  }
  if (a.Kind == Class::Zero && b.Kind == Class::Zero) return {Failure::None, Zero(a.Negative && b.Negative)};
  if (a.Kind == Class::Zero) return {Failure::None, b};
  if (b.Kind == Class::Zero) return {Failure::None, a};

  // Chosen by exponent, not by magnitude: with equal exponents small may be the larger one, and
  // the difference below then turns negative.
  const Extended& big = a.Exponent >= b.Exponent ? a : b;
  const Extended& small = a.Exponent >= b.Exponent ? b : a;
  thread_local mpz_class n, m;
  const long gap = static_cast<long>(big.Exponent) - small.Exponent;
  const long shift = std::min(gap, AddendFloor);
  AssignUint64(n, big.Significand);
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
  // Past the floor the addend is below 2^63 of the shifted units, while one unit of big's last bit
  // is 2^130 of them. A 1 therefore tips the rounding the same way, and n stays short however wide
  // the gap.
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
    if (sgn(n) == 0) return {Failure::None, Zero(false)};
    if (sgn(n) < 0) {
      n = -n;
      negative = !negative;
    }
  }
  return FromRounding(negative, RoundToFormat(ExtendedFormat, n, big.Exponent - shift, false));
}

// Flipping b's sign covers the special cases too: 0 - 0 becomes +0 + -0, which is +0.
Rounded Subtract(const Extended& a, const Extended& b) { return Add(a, Negated(b)); }

Rounded Multiply(const Extended& a, const Extended& b) {
  if (a.Kind == Class::NaN || b.Kind == Class::NaN) return Invalid();
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == Class::Infinite || b.Kind == Class::Infinite) {
    if (a.Kind == Class::Zero || b.Kind == Class::Zero) return Invalid();
    return {Failure::None, Infinity(negative)};
  }
  if (a.Kind == Class::Zero || b.Kind == Class::Zero) return {Failure::None, Zero(negative)};
  thread_local mpz_class n;
  AssignUint64(n, a.Significand);
  // The product of two 64-bit significands is kept whole, up to 128 bits, so no sticky flag is
  // needed.
  mpz_mul_ui(n.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(b.Significand));
  return FromRounding(negative, RoundToFormat(ExtendedFormat, n, static_cast<long>(a.Exponent) + b.Exponent, false));
}

Rounded Divide(const Extended& a, const Extended& b) {
  if (a.Kind == Class::NaN || b.Kind == Class::NaN) return Invalid();
  const bool negative = a.Negative != b.Negative;
  if (a.Kind == Class::Infinite)
    return b.Kind == Class::Infinite ? Invalid() : Rounded{Failure::None, Infinity(negative)};
  // Infinities are settled before the zero divisor, so infinity / 0 is an infinity and not a
  // ZeroDivide.
  if (b.Kind == Class::Infinite) return {Failure::None, Zero(negative)};
  if (b.Kind == Class::Zero) return a.Kind == Class::Zero ? Invalid() : Rounded{Failure::ZeroDivide, {}};
  if (a.Kind == Class::Zero) return {Failure::None, Zero(negative)};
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

Rounded SquareRoot(const Extended& a) {
  if (a.Kind == Class::NaN) return Invalid();
  // This must come before the sign test, which would refuse -0.
  if (a.Kind == Class::Zero) return {Failure::None, a};  // √−0 is −0
  if (a.Negative) return Invalid();
  if (a.Kind == Class::Infinite) return {Failure::None, a};
  // An even exponent and at least 133 bits under the root give a root of at least 67 bits.
  long scale = std::max(0, 133 - BitWidth(a.Significand));
  // Halving the exponent must be exact. For 2, which is 2^63 at exponent -62, a scale of 69 would
  // leave -131, so it becomes 70: the root of 2^133 at exponent -132 / 2 = -66. The remainder of a
  // negative odd number is -1, hence the test against 0.
  if ((a.Exponent - scale) % 2 != 0) ++scale;
  thread_local mpz_class n, root, rest;
  AssignUint64(n, a.Significand);
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(scale));
  mpz_sqrtrem(root.get_mpz_t(), rest.get_mpz_t(), n.get_mpz_t());
  return FromRounding(false, RoundToFormat(ExtendedFormat, root, (a.Exponent - scale) / 2, sgn(rest) != 0));
}

}  // namespace Reference::Detail
