// The decimal digits of a magnitude, before any layout: the magnitude normalised
// to m * 10^E, the digit string of m, and the digit string cut to n digits.
//
// The digit string is a lead digit (0 or 1) and 18 digits after it, held as one
// integer c below 1.6 * 10^18: the lead digit is c / 10^18.
#pragma once

#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/UExtended.h"
#include "core/UPowersOfTen.h"

namespace trelvin {

inline constexpr int DigitStringLength = 18;  // digits after the lead digit

// Precondition: |e| < 2^16. k = floor(e * 19728 / 2^16), an estimate of floor(e log10 2)
// that is exact for |e| <= 680 and at most one nearer zero beyond, which a further step
// makes good: the decimal exponent of a normalising step for 2^e <= m < 2^(e+1).
constexpr int EstimateDecimalExponent(int e) {
  assert(e > -65536 && e < 65536);
  return (e * 19728) >> 16;
}

// Precondition: m normal, not below 1/10. Goes on normalising an m that one step left
// outside 1 to 16, which is seldom; out of line, so that the usual path keeps m in a
// register.
TExtended NormaliseFurther(TExtended m, int& exponent);

// Precondition: value finite. m = |value| / 10^E with 1 <= m < 16, or m < 10 and E = 0.
// Each step takes k for the binary exponent e of m into E and divides m by 10^k; the
// steps end at the first k of 0, that is with 1 <= m < 16.
inline TExtended Normalise(TExtended value, int& exponent) {
  assert(value.IsFinite());
  exponent = 0;
  TExtended m = Abs(value);
  if (m < TExtended(10)) return m;
  const int k = EstimateDecimalExponent(BinaryExponent(value));
  if (k == 0) return m;
  exponent = k;
  m = ScaleByPowerOfTen(m, -k);
  // From 1 to 16, e is 0 to 3 and k is 0: the usual end, after one step.
  if (!(m < TExtended(1)) && m < TExtended(16)) return m;
  return NormaliseFurther(m, exponent);
}

// Precondition: 0 <= m < 16. c = m * 10^17 rounded to extended, then to an integer with
// ties to even (the run's rounding mode), exactly, as it is below 2^63.
inline std::uint64_t MakeDigitString(TExtended m) {
  assert(!(m < TExtended(0)) && m < TExtended(16));
  return static_cast<std::uint64_t>(RoundToInt64(m * PowersOfTenUnits[17]));
}

// Precondition: 0 <= n < 18. The digit string with 5 added at the first digit cut off:
// its lead digit and the n digits after it are then those kept, rounded half up at the
// next digit, and the digits after them fall away. The digits further right never carry.
inline std::uint64_t RoundDigitString(std::uint64_t c, int n) {
  assert(n >= 0 && n < DigitStringLength);
  return c + 5 * PowersOfTen64[DigitStringLength - 1 - n];
}

// Precondition: n >= 0. The lead digit and the n digits after it, as one number. From
// n = 18 on the whole string is kept (the zeros that follow it are not held).
inline std::uint64_t CutDigitString(std::uint64_t c, int n) {
  assert(n >= 0);
  if (n >= DigitStringLength) return c;
  return RoundDigitString(c, n) / PowersOfTen64[DigitStringLength - n];
}

// Precondition: c < 10^19, room for 19 characters in out. Writes the lead digit and the
// 18 digits after it, leading zeros included: 10^19 + c is a 1, then c with 19 digits.
inline void WriteDigitString(std::uint64_t c, std::span<char> out) {
  assert(c < PowersOfTen64[19] && out.size() >= 1 + DigitStringLength);
  char text[1 + 1 + DigitStringLength];
  std::to_chars(text, text + sizeof text, PowersOfTen64[19] + c);
  std::memcpy(out.data(), text + 1, 1 + DigitStringLength);
}

}  // namespace trelvin
