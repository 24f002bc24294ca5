#include "core/USoftExtended.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "core/UExtendedBits.h"
#include "core/UWideInteger.h"
#include "core/UX87Rules.h"

namespace trelvin::soft {
namespace {

constexpr int Bias = TExtendedBits::ExponentBias;
constexpr std::uint16_t MaxExponent = TExtendedBits::MaxExponent;
constexpr std::uint64_t IntegerBit = TExtendedBits::IntegerBit;

TSoftResult Pack(bool negative, std::uint16_t exponent, std::uint64_t significand, std::uint8_t flags = 0) {
  return {{negative, exponent, significand}, flags};
}
TSoftResult Infinity(bool negative, std::uint8_t flags = 0) { return Pack(negative, MaxExponent, IntegerBit, flags); }
TSoftResult Zero(bool negative) { return Pack(negative, 0, 0); }

// ---- Rounding -------------------------------------------------------------------

// Rounds ±m × 2^(exponent − 127) once to the format: gradual underflow below the
// normal range, infinity and the overflow flag above it. Needs bit 127 of m set.
TSoftResult RoundToExtended(bool negative, int exponent, TWide m) {
  assert(m.Hi >> 63 != 0);
  int biased = exponent + Bias;
  if (biased < 1) {
    m = ShiftRightSticky(m, 1 - biased);
    biased = 0;
  }
  std::uint64_t significand = m.Hi;
  if (m.Lo > IntegerBit || (m.Lo == IntegerBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = IntegerBit;
      ++biased;
    }
  }
  if (biased == 0 && (significand & IntegerBit) != 0) biased = 1;  // a denormal rounded up to the normal range
  if (biased >= MaxExponent) return Infinity(negative, FlagOverflow);
  return Pack(negative, static_cast<std::uint16_t>(biased), significand);
}

// m / 2^n rounded to nearest, ties to even. Needs n >= 1.
std::uint64_t RoundShiftRight(std::uint64_t m, int n) {
  assert(n >= 1);
  if (n > 64) return 0;
  if (n == 64) return m > IntegerBit ? 1 : 0;
  const std::uint64_t q = m >> n, rest = m & ((std::uint64_t{1} << n) - 1), half = std::uint64_t{1} << (n - 1);
  return rest > half || (rest == half && (q & 1) != 0) ? q + 1 : q;
}

// A finite operand in the canonical encoding: denormals stay, pseudo-denormals move
// to exponent field 1.
TSoftResult Canonical(const TOperand& u) { return RoundToExtended(u.Negative, u.Exponent, {u.Significand, 0}); }

// ---- The operations -------------------------------------------------------------

TSoftResult AddSigned(TExtendedBits a, TExtendedBits b, bool negateB) {
  TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  y.Negative = y.Negative != negateB;
  if (x.Kind == TKind::Infinity)
    return y.Kind == TKind::Infinity && x.Negative != y.Negative ? Invalid() : Infinity(x.Negative);
  if (y.Kind == TKind::Infinity) return Infinity(y.Negative);
  if (x.Kind == TKind::Zero && y.Kind == TKind::Zero) return Zero(x.Negative && y.Negative);
  if (y.Kind == TKind::Zero) return Canonical(x);
  if (x.Kind == TKind::Zero) return Canonical(y);

  if (y.Exponent > x.Exponent || (y.Exponent == x.Exponent && y.Significand > x.Significand)) std::swap(x, y);
  // Two bits of headroom above the larger significand take the carry; 62 below keep
  // a smaller one exact unless it lies entirely beneath the rounding position.
  const TWide large{x.Significand >> 2, x.Significand << 62};
  const TWide small = ShiftRightSticky({y.Significand >> 2, y.Significand << 62}, x.Exponent - y.Exponent);
  const TWide sum = x.Negative == y.Negative ? wide::Add(large, small) : wide::Subtract(large, small);
  if (IsZero(sum)) return Zero(false);  // an exact cancellation is +0 when rounding to nearest
  const int shift = LeadingZeros(sum);
  return RoundToExtended(x.Negative, x.Exponent + 2 - shift, wide::ShiftLeft(sum, shift));
}

// Orders the magnitudes of two operands that are neither NaN nor unsupported.
TSoftOrder CompareMagnitudes(const TOperand& a, const TOperand& b) {
  const auto rank = [](const TOperand& u) { return u.Kind == TKind::Zero ? 0 : u.Kind == TKind::Finite ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? TSoftOrder::Less : TSoftOrder::Greater;
  if (rank(a) != 1 || (a.Exponent == b.Exponent && a.Significand == b.Significand)) return TSoftOrder::Equal;
  const bool less = a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand);
  return less ? TSoftOrder::Less : TSoftOrder::Greater;
}

TSoftResult MultiplyGeneral(TExtendedBits a, TExtendedBits b) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity || y.Kind == TKind::Infinity)
    return x.Kind == TKind::Zero || y.Kind == TKind::Zero ? Invalid() : Infinity(negative);
  if (x.Kind == TKind::Zero || y.Kind == TKind::Zero) return Zero(negative);
  // The product of two normalised significands lies in [2^126, 2^128).
  const TWide product = wide::Multiply(x.Significand, y.Significand);
  if ((product.Hi & IntegerBit) != 0) return RoundToExtended(negative, x.Exponent + y.Exponent + 1, product);
  return RoundToExtended(negative, x.Exponent + y.Exponent, wide::ShiftLeft(product, 1));
}

// x / y of two finite nonzero operands.
[[gnu::always_inline]] inline TSoftResult DivideFinite(bool negative, const TOperand& x, const TOperand& y) {
  // The dividend goes as high as the quotient still fits 64 bits: from 2^63 up.
  const bool halve = x.Significand >= y.Significand;
  const TWide dividend = halve ? TWide{x.Significand >> 1, x.Significand << 63} : TWide{x.Significand, 0};
  std::uint64_t remainder;
  const std::uint64_t quotient = wide::Divide(dividend, y.Significand, remainder);
  // The half bit is whether twice the remainder reaches the divisor; anything left
  // over below it is sticky.
  const bool half = remainder >= y.Significand - remainder;
  const std::uint64_t below = half ? remainder - (y.Significand - remainder) : remainder;
  const TWide m{quotient, (half ? IntegerBit : 0) | (below != 0 ? 1u : 0u)};
  return detail::Round(negative, x.Exponent - y.Exponent - (halve ? 0 : 1) + Bias, m);
}

TSoftResult DivideGeneral(TExtendedBits a, TExtendedBits b) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity) return y.Kind == TKind::Infinity ? Invalid() : Infinity(negative);
  if (y.Kind == TKind::Infinity) return Zero(negative);
  if (y.Kind == TKind::Zero) return x.Kind == TKind::Zero ? Invalid() : Infinity(negative, FlagZeroDivide);
  if (x.Kind == TKind::Zero) return Zero(negative);
  return DivideFinite(negative, x, y);
}

// The root of a finite positive operand.
[[gnu::always_inline]] inline TSoftResult SquareRootFinite(const TOperand& u) {
  // x = n × 2^(2k) with n the significand moved up 63 or 64 places, so that the
  // root of n has 64 bits. A root is never exactly halfway between two integers.
  const bool odd = (u.Exponent & 1) != 0;
  const TWide n = odd ? TWide{u.Significand, 0} : TWide{u.Significand >> 1, u.Significand << 63};
  const int halfExponent = (u.Exponent - (odd ? 127 : 126)) / 2;
  TWide remainder;
  const std::uint64_t root = SquareRootFloor(n, remainder);
  const bool aboveHalf = remainder.Hi != 0 || remainder.Lo > root;  // n > root² + root, so √n > root + ½
  const TWide m{root, (aboveHalf ? IntegerBit : 0) | (IsZero(remainder) ? 0u : 1u)};
  return detail::Round(false, halfExponent + 63 + Bias, m);
}

TSoftResult SquareRootGeneral(TExtendedBits x) {
  const TOperand u = Unpack(x);
  if (IsNaNOrUnsupported(u)) return PropagateNaN(u);
  if (u.Kind == TKind::Zero) return Zero(u.Negative);
  if (u.Negative) return Invalid();
  if (u.Kind == TKind::Infinity) return Infinity(false);
  return SquareRootFinite(u);
}

// A normal operand as it unpacks, without looking at the other encodings.
TOperand UnpackNormal(TExtendedBits x) { return {TKind::Finite, x.Negative, x.BiasedExponent - Bias, x.Significand}; }

}  // namespace

namespace detail {

TPackedResult AddAny(TExtendedBits a, TExtendedBits b, bool negateB) { return Packed(AddSigned(a, b, negateB)); }
TPackedResult MultiplyAny(TExtendedBits a, TExtendedBits b) { return Packed(MultiplyGeneral(a, b)); }

TPackedResult DivideAny(TExtendedBits a, TExtendedBits b) {
  if (IsNormal(a) && IsNormal(b)) [[likely]]
    return Packed(DivideFinite(a.Negative != b.Negative, UnpackNormal(a), UnpackNormal(b)));
  return Packed(DivideGeneral(a, b));
}

TPackedResult SquareRootAny(TExtendedBits x) {
  if (IsNormal(x) && !x.Negative) [[likely]]
    return Packed(SquareRootFinite(UnpackNormal(x)));
  return Packed(SquareRootGeneral(x));
}

TPackedResult RoundAny(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
  return Packed(RoundToExtended(negative, exponent, {hi, lo}));
}

TSoftComparison CompareAny(TExtendedBits a, TExtendedBits b) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return {TSoftOrder::Unordered, FlagInvalid};
  const bool xZero = x.Kind == TKind::Zero, yZero = y.Kind == TKind::Zero;
  if (xZero && yZero) return {TSoftOrder::Equal};
  if (x.Negative != y.Negative) {
    // Not both zero: the negative one is less, a zero facing a nonzero value included.
    return {x.Negative ? TSoftOrder::Less : TSoftOrder::Greater};
  }
  const TSoftOrder magnitude = CompareMagnitudes(x, y);
  if (!x.Negative || magnitude == TSoftOrder::Equal) return {magnitude};
  return {magnitude == TSoftOrder::Less ? TSoftOrder::Greater : TSoftOrder::Less};
}

TSoftDouble StoreDoubleAny(TExtendedBits x) {
  const TOperand u = Unpack(x);
  const std::uint64_t sign = u.Negative ? DoubleSignBit : 0;
  const std::uint64_t infinity = sign | DoubleMaxExponent << DoubleFractionBits;
  if (IsNaNOrUnsupported(u)) return PropagateNaNToDouble(u);
  if (u.Kind == TKind::Infinity) return {std::bit_cast<double>(infinity)};
  if (u.Kind == TKind::Zero) return {std::bit_cast<double>(sign)};
  // Below the normal range the significand moves further right, one place for each
  // step of exponent, and rounds once there.
  const int biased = u.Exponent + DoubleBias;
  if (biased < 1) {
    // A result of 2^52 is the smallest normal double, and its bits say so as they are.
    const std::uint64_t subnormal = RoundShiftRight(u.Significand, DroppedForDouble + 1 - biased);
    return {std::bit_cast<double>(sign | subnormal)};
  }
  std::uint64_t significand = RoundShiftRight(u.Significand, DroppedForDouble);
  std::uint64_t exponent = static_cast<std::uint64_t>(biased);
  if (significand >> (DoubleFractionBits + 1) != 0) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent;
  }
  if (exponent >= DoubleMaxExponent) return {std::bit_cast<double>(infinity), FlagOverflow};
  return {std::bit_cast<double>(sign | exponent << DoubleFractionBits | (significand & DoubleFractionMask))};
}

TSoftInteger ConvertToInt64Any(TExtendedBits x) {
  const TOperand u = Unpack(x);
  if (u.Kind == TKind::Zero) return {0};
  if (u.Kind != TKind::Finite || u.Exponent > 63) return {Int64Indefinite, FlagInvalid};
  const std::uint64_t magnitude = u.Exponent == 63 ? u.Significand : RoundShiftRight(u.Significand, 63 - u.Exponent);
  if (magnitude > IntegerBit || (magnitude == IntegerBit && !u.Negative))
    return {Int64Indefinite, FlagInvalid};  // only −2^63 fits
  return {u.Negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude)};
}

int BinaryExponentAny(TExtendedBits x) {
  const TOperand u = Unpack(x);
  assert(u.Kind == TKind::Finite);
  return u.Exponent;
}

}  // namespace detail
}  // namespace trelvin::soft
