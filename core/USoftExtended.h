// The 80-bit extended format in software: the arithmetic of the x87 with every
// exception masked, a 64-bit significand and rounding to nearest (control word
// 0x137F), on the fields of TExtendedBits.
//
// Each operation rounds its exact result once, to nearest with ties to even, with
// gradual underflow in the extended range and overflow to infinity, and reports the
// exceptions that the x87 would flag and the checked arithmetic raises on. It takes
// operands of every encoding as the x87 does; UX87Rules.h says how.
//
// The usual case is inline here, so that the arithmetic of the core compiles into
// its callers: normal operands, and results in the normal range. Every other
// encoding, and division and square root, go to USoftExtended.cpp.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "core/UExtendedBits.h"
#include "core/UWideInteger.h"
#include "core/UX87Rules.h"

namespace trelvin::soft {

enum class TSoftOrder { Less, Equal, Greater, Unordered };

struct TSoftComparison {
  TSoftOrder Order = TSoftOrder::Unordered;
  std::uint8_t Flags = 0;
};

namespace detail {

// A result as the operations done out of line return it: the fields and the flags
// in 16 bytes, which come back in two registers where a TSoftResult would come back
// through memory.
struct TPackedResult {
  std::uint64_t Significand = 0;
  std::uint16_t BiasedExponent = 0;
  bool Negative = false;
  std::uint8_t Flags = 0;
};
constexpr TPackedResult Packed(TSoftResult r) {
  return {r.Value.Significand, r.Value.BiasedExponent, r.Value.Negative, r.Flags};
}
constexpr TSoftResult Unpacked(TPackedResult r) { return {{r.Negative, r.BiasedExponent, r.Significand}, r.Flags}; }

// The operations on operands of every encoding, out of line.
TPackedResult AddAny(TExtendedBits a, TExtendedBits b, bool negateB);
TPackedResult MultiplyAny(TExtendedBits a, TExtendedBits b);
TPackedResult DivideAny(TExtendedBits a, TExtendedBits b);
TPackedResult SquareRootAny(TExtendedBits x);
TSoftComparison CompareAny(TExtendedBits a, TExtendedBits b);
// Rounds ±m × 2^(exponent − 127) once, into the denormal range where it lies below
// the normal one. Needs bit 127 of m set.
TPackedResult RoundAny(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo);

// The common case inline: operands of exponent field 1 to 0x7FFE with the integer
// bit set, and results in the normal range. Everything else goes out of line.
constexpr bool IsNormal(TExtendedBits x) {
  return static_cast<unsigned>(x.BiasedExponent) - 1 < TExtendedBits::MaxExponent - 1u &&
         (x.Significand & TExtendedBits::IntegerBit) != 0;
}

// Rounds ±m × 2^(biased − bias − 127) once to nearest, ties to even. Needs bit 127
// of m set.
inline TSoftResult Round(bool negative, int biased, TWide m) {
  if (biased < 1) [[unlikely]]
    return Unpacked(RoundAny(negative, biased - TExtendedBits::ExponentBias, m.Hi, m.Lo));
  // Above half, or half with an odd significand.
  std::uint64_t significand = m.Hi + (m.Lo > TExtendedBits::IntegerBit - (m.Hi & 1) ? 1 : 0);
  if (significand == 0) {
    significand = TExtendedBits::IntegerBit;
    ++biased;
  }
  if (biased >= TExtendedBits::MaxExponent) [[unlikely]]
    return {{negative, TExtendedBits::MaxExponent, TExtendedBits::IntegerBit}, FlagOverflow};
  return {{negative, static_cast<std::uint16_t>(biased), significand}};
}

// a + b of two normal operands.
inline TSoftResult AddNormal(TExtendedBits a, TExtendedBits b) {
  // x the larger in magnitude; selected rather than branched to, as either is as likely.
  const bool swap =
      b.BiasedExponent > a.BiasedExponent || (b.BiasedExponent == a.BiasedExponent && b.Significand > a.Significand);
  const TExtendedBits x = swap ? b : a, y = swap ? a : b;
  const int distance = x.BiasedExponent - y.BiasedExponent;
  if (distance >= 64) [[unlikely]]
    return Unpacked(AddAny(x, y, false));
  // The smaller significand in the places of the larger one and in the 64 below them,
  // exactly.
  const TWide small{y.Significand >> distance, (y.Significand << 1) << (63 - distance)};
  if (x.Negative == y.Negative) {
    // A carry out gives a sum of 65 bits, which moves one place right, what falls out
    // sticky. Computed without a branch: a carry is as likely as none.
    const std::uint64_t sum = x.Significand + small.Hi;
    const std::uint64_t carry = sum < x.Significand ? 1 : 0;
    return Round(x.Negative, x.BiasedExponent + static_cast<int>(carry),
                 {sum >> carry | carry << 63, small.Lo >> carry | (small.Lo & carry) | (sum & carry) << 63});
  }
  const TWide difference = wide::Subtract({x.Significand, 0}, small);
  if (IsZero(difference)) return {};  // an exact cancellation is +0 when rounding to nearest
  const int shift = LeadingZeros(difference);
  return Round(x.Negative, x.BiasedExponent - shift, wide::ShiftLeft(difference, shift));
}

}  // namespace detail

inline TSoftResult Add(TExtendedBits a, TExtendedBits b) {
  if (detail::IsNormal(a) && detail::IsNormal(b)) [[likely]]
    return detail::AddNormal(a, b);
  return detail::Unpacked(detail::AddAny(a, b, false));
}
inline TSoftResult Subtract(TExtendedBits a, TExtendedBits b) {
  if (detail::IsNormal(a) && detail::IsNormal(b)) [[likely]] {
    b.Negative = !b.Negative;
    return detail::AddNormal(a, b);
  }
  return detail::Unpacked(detail::AddAny(a, b, true));
}
inline TSoftResult Multiply(TExtendedBits a, TExtendedBits b) {
  if (detail::IsNormal(a) && detail::IsNormal(b)) [[likely]] {
    // The product of two normalised significands lies in [2^126, 2^128).
    const bool negative = a.Negative != b.Negative;
    const TWide product = wide::Multiply(a.Significand, b.Significand);
    const int biased = a.BiasedExponent + b.BiasedExponent - TExtendedBits::ExponentBias;
    // Moved one place left when below 2^127, without a branch: either is as likely.
    const std::uint64_t low = 1 - (product.Hi >> 63);
    return detail::Round(negative, biased + 1 - static_cast<int>(low),
                         {product.Hi << low | (product.Lo >> 63) * low, product.Lo << low});
  }
  return detail::Unpacked(detail::MultiplyAny(a, b));
}
// A finite nonzero a over a zero b flags the division by zero.
inline TSoftResult Divide(TExtendedBits a, TExtendedBits b) { return detail::Unpacked(detail::DivideAny(a, b)); }
// The square root of −0 is −0; of any other negative value, invalid.
inline TSoftResult SquareRoot(TExtendedBits x) { return detail::Unpacked(detail::SquareRootAny(x)); }

// −0 equals +0. Every NaN and unsupported operand is unordered and flags invalid,
// as fcomi does, which the compiler uses for < and >.
inline TSoftComparison CompareSignaling(TExtendedBits a, TExtendedBits b) {
  const auto ordinary = [](TExtendedBits x) { return detail::IsNormal(x) || (x.BiasedExponent | x.Significand) == 0; };
  if (ordinary(a) && ordinary(b)) [[likely]] {
    // Normal values and zeros order by their fields, a zero of either sign as +0.
    const bool aNegative = a.Negative && a.BiasedExponent != 0, bNegative = b.Negative && b.BiasedExponent != 0;
    if (aNegative != bNegative) return {aNegative ? TSoftOrder::Less : TSoftOrder::Greater};
    if (a.BiasedExponent == b.BiasedExponent && a.Significand == b.Significand) return {TSoftOrder::Equal};
    const bool less =
        a.BiasedExponent < b.BiasedExponent || (a.BiasedExponent == b.BiasedExponent && a.Significand < b.Significand);
    return {less != aNegative ? TSoftOrder::Less : TSoftOrder::Greater};
  }
  return detail::CompareAny(a, b);
}

// ±m × 2^unit as a value of the format. Needs m != 0 and the value in the normal range.
constexpr TExtendedBits FromMagnitude(bool negative, std::uint64_t m, int unit = 0) {
  const int shift = std::countl_zero(m);
  const int field = TExtendedBits::ExponentBias + unit + 63 - shift;
  assert(m != 0 && field >= 1 && field < TExtendedBits::MaxExponent);
  return {negative, static_cast<std::uint16_t>(field), m << shift};
}

// Exact; only a signalling NaN changes (it is quieted, and flags invalid).
constexpr TSoftResult WidenDouble(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & DoubleSignBit) != 0;
  const std::uint64_t exponent = (bits >> DoubleFractionBits) & DoubleMaxExponent;
  const std::uint64_t fraction = bits & DoubleFractionMask;
  if (exponent == DoubleMaxExponent) {
    if (fraction == 0) return {{negative, TExtendedBits::MaxExponent, TExtendedBits::IntegerBit}};
    const std::uint8_t flags = (fraction & DoubleQuietBit) != 0 ? 0 : FlagInvalid;
    return {{negative, TExtendedBits::MaxExponent, TExtendedBits::IntegerBit | QuietBit | fraction << DroppedForDouble},
            flags};
  }
  if (exponent == 0) {
    if (fraction == 0) return {{negative}};
    return {FromMagnitude(negative, fraction, DoubleSubnormalUnit)};
  }
  return {{negative, static_cast<std::uint16_t>(exponent - DoubleBias + TExtendedBits::ExponentBias),
           TExtendedBits::IntegerBit | fraction << DroppedForDouble}};
}
constexpr TExtendedBits WidenInt64(std::int64_t x) {
  const std::uint64_t magnitude = x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
  return magnitude == 0 ? TExtendedBits{} : FromMagnitude(x < 0, magnitude);
}
constexpr TExtendedBits WidenUInt64(std::uint64_t x) { return x == 0 ? TExtendedBits{} : FromMagnitude(false, x); }

namespace detail {
TSoftDouble StoreDoubleAny(TExtendedBits x);
TSoftInteger ConvertToInt64Any(TExtendedBits x);
int BinaryExponentAny(TExtendedBits x);
}  // namespace detail

// The store into a double: rounded once to 53 bits with gradual underflow; from
// 2^1024 − 2^970 in magnitude upward it overflows to infinity. A NaN keeps its sign
// and the top of its payload.
inline TSoftDouble StoreDouble(TExtendedBits x) {
  const int biased = x.BiasedExponent - TExtendedBits::ExponentBias + DoubleBias;
  if (detail::IsNormal(x) && biased >= 1 && biased < static_cast<int>(DoubleMaxExponent)) [[likely]] {
    // Above half, or half with an odd result. The integer bit adds one to the exponent
    // below it, as does a carry out of the fraction, up to infinity's.
    constexpr std::uint64_t Half = std::uint64_t{1} << (DroppedForDouble - 1);
    const std::uint64_t kept = x.Significand >> DroppedForDouble, rest = x.Significand & (2 * Half - 1);
    const std::uint64_t magnitude =
        (static_cast<std::uint64_t>(biased - 1) << DoubleFractionBits) + kept + (rest > Half - (kept & 1) ? 1 : 0);
    const std::uint8_t flags = magnitude >= DoubleMaxExponent << DoubleFractionBits ? FlagOverflow : 0;
    return {std::bit_cast<double>((x.Negative ? DoubleSignBit : 0) | magnitude), flags};
  }
  return detail::StoreDoubleAny(x);
}

// The nearest integer, ties to even (fistp, llrint). A NaN, an infinity or a result
// beyond the 64-bit range is invalid and gives INT64_MIN.
inline TSoftInteger ConvertToInt64(TExtendedBits x) {
  const int shift = TExtendedBits::ExponentBias + 63 - x.BiasedExponent;
  if (detail::IsNormal(x) && shift >= 2 && shift <= 63) [[likely]] {
    // Below 2^62: the magnitude rounds to at most 2^62, which fits.
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t kept = x.Significand >> shift, rest = x.Significand & (2 * half - 1);
    const std::uint64_t magnitude = kept + (rest > half - (kept & 1) ? 1 : 0);
    return {x.Negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude)};
  }
  return detail::ConvertToInt64Any(x);
}

// e with 2^e <= |x| < 2^(e+1), denormals included. Needs a finite nonzero x of a
// supported encoding.
inline int BinaryExponent(TExtendedBits x) {
  if (detail::IsNormal(x)) [[likely]]
    return x.BiasedExponent - TExtendedBits::ExponentBias;
  return detail::BinaryExponentAny(x);
}

}  // namespace trelvin::soft
