// The 80-bit extended format in software: the arithmetic of the x87 with every
// exception masked, a 64-bit significand and rounding to nearest (control word
// 0x137F), on the fields of TExtendedBits.
//
// Each operation rounds its exact result once, to nearest with ties to even, with
// gradual underflow in the extended range and overflow to infinity, and reports the
// exceptions that the x87 would flag and the checked arithmetic raises on. It takes
// operands of every encoding as the x87 does; UX87Rules.h says how.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "UExtendedBits.h"
#include "UX87Rules.h"

namespace trelvin::soft {

enum class TSoftOrder { Less, Equal, Greater, Unordered };

struct TSoftComparison {
  TSoftOrder Order = TSoftOrder::Unordered;
  std::uint8_t Flags = 0;
};

TSoftResult Add(TExtendedBits a, TExtendedBits b);
TSoftResult Subtract(TExtendedBits a, TExtendedBits b);
TSoftResult Multiply(TExtendedBits a, TExtendedBits b);
// A finite nonzero a over a zero b flags the division by zero.
TSoftResult Divide(TExtendedBits a, TExtendedBits b);
// The square root of −0 is −0; of any other negative value, invalid.
TSoftResult SquareRoot(TExtendedBits x);

// −0 equals +0. Every NaN and unsupported operand is unordered and flags invalid,
// as fcomi does, which the compiler uses for < and >.
TSoftComparison CompareSignaling(TExtendedBits a, TExtendedBits b);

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

// The store into a double: rounded once to 53 bits with gradual underflow; from
// 2^1024 − 2^970 in magnitude upward it overflows to infinity. A NaN keeps its sign
// and the top of its payload.
TSoftDouble StoreDouble(TExtendedBits x);

// The nearest integer, ties to even (fistp, llrint). A NaN, an infinity or a result
// beyond the 64-bit range is invalid and gives INT64_MIN.
TSoftInteger ConvertToInt64(TExtendedBits x);

// e with 2^e <= |x| < 2^(e+1), denormals included. Needs a finite nonzero x of a
// supported encoding.
int BinaryExponent(TExtendedBits x);

}  // namespace trelvin::soft
