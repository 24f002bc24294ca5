// The syntax of a number token, scanned into its parts.
//
// Syntax: an optional sign, then integer digits, a full stop with fraction digits,
// and an exponent (E or e, an optional sign, at least one digit), each part
// optional, nothing after them, and not empty after the sign. The full stop is
// the separator whatever the locale says.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace trelvin {

// The most digits whose value as one integer is below 2^64: 10^19 < 2^64.
inline constexpr std::size_t MaxExactDigits = 19;

// The parts of a well-formed token. The digit views point into the token.
struct TNumberSyntax {
  bool Negative = false;
  std::string_view IntegerDigits;   // '0' to '9' only; may be empty
  std::string_view FractionDigits;  // the digits after the full stop; may be empty
  std::int32_t Exponent = 0;        // with its sign; saturated at +-(2^31 - 1)
  // The integer and fraction digits read as one decimal integer, exact when there
  // are at most MaxExactDigits of them (otherwise it holds no meaning): collected
  // while scanning, so that the usual token needs no second pass over its digits.
  std::uint64_t DigitValue = 0;
};

// True for '0' to '9'.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight digits at once, the bytes of one 64-bit word taken as lanes: the SWAR digit
// parsing of Daniel Lemire's simdjson and fast_float.
//
// True when all eight bytes, the first in the lowest, are '0' to '9': each high
// nibble is 3, and adding 6 to each byte carries into no high nibble.
constexpr bool AreEightDigits(std::uint64_t bytes) {
  return ((bytes & 0xF0F0F0F0F0F0F0F0) | (((bytes + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ==
         0x3333333333333333;
}

// Precondition: at least eight bytes from p to end. They as one integer, the first in
// the lowest byte.
inline std::uint64_t LoadEightBytes(const char* p, [[maybe_unused]] const char* end) {
  assert(end - p >= 8);
  std::uint64_t bytes;
  std::memcpy(&bytes, p, 8);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  return bytes;
}

// Precondition: eight digit bytes, the first in the lowest. Their value as a decimal
// number: digit pairs, then fours, then all eight, each step one multiplication that
// adds every lane times 10, 100 or 10^4 into the lane above it.
constexpr std::uint64_t ValueOfEightDigits(std::uint64_t bytes) {
  assert(AreEightDigits(bytes));
  bytes = ((bytes & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
  bytes = ((bytes & 0x00FF00FF00FF00FF) * 6553601) >> 16;
  return static_cast<std::uint32_t>(((bytes & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// Bit 7 set in each of the eight lanes that holds no digit, up to the first such lane
// (the lanes after it may be wrong): a byte is a digit when it minus '0' is below 10.
// Only a lane of 0x8A or more carries into the next, and it is no digit.
constexpr std::uint64_t NonDigitLanes(std::uint64_t bytes) {
  const std::uint64_t offsets = bytes ^ 0x3030303030303030;
  return ((offsets + 0x7676767676767676) | offsets) & 0x8080808080808080;
}

// Precondition: n < 8, the first n bytes digits. Their value: moved to the top lanes,
// below them '0' (the shift in two steps, as a shift by 64 is none).
constexpr std::uint64_t ValueOfFirstDigits(std::uint64_t bytes, int n) {
  assert(n >= 0 && n < 8);
  return ValueOfEightDigits((bytes << (56 - 8 * n) << 8) | (0x3030303030303030 >> (8 * n)));
}

// 10^n for n = 0..7.
inline constexpr std::uint32_t PowersOfTenBelowEight[8] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};

// Precondition: p <= end. Where the run of digits that starts at p ends, and `value` :=
// value * 10^n + the n digits of the run, modulo 2^64 (exact while the whole stays
// below 2^64). Eight bytes at a time while eight are left, with no branch on where in
// the eight the run ends; one by one in the last bytes of the token.
inline const char* ScanDigits(const char* p, const char* end, std::uint64_t& value) {
  assert(p <= end);
  for (; end - p >= 8; p += 8) {
    const std::uint64_t bytes = LoadEightBytes(p, end);
    const std::uint64_t nonDigits = NonDigitLanes(bytes);
    if (nonDigits != 0) {
      const int n = std::countr_zero(nonDigits) / 8;
      value = value * PowersOfTenBelowEight[n] + ValueOfFirstDigits(bytes, n);
      return p + n;
    }
    value = value * 100'000'000 + ValueOfEightDigits(bytes);
  }
  for (; p != end && IsDigit(*p); ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  return p;
}

// False for a malformed token, and then `syntax` holds no meaning.
inline bool ScanNumberToken(std::string_view token, TNumberSyntax& syntax) {
  const char* p = token.data();
  const char* const end = p + token.size();
  syntax.Negative = false;
  if (p != end && (*p == '+' || *p == '-')) syntax.Negative = *p++ == '-';
  if (p == end) return false;

  std::uint64_t digitValue = 0;
  const char* const integer = p;
  p = ScanDigits(p, end, digitValue);
  syntax.IntegerDigits = {integer, static_cast<std::size_t>(p - integer)};
  syntax.FractionDigits = {};
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    p = ScanDigits(p, end, digitValue);
    syntax.FractionDigits = {fraction, static_cast<std::size_t>(p - fraction)};
  }
  syntax.DigitValue = digitValue;

  // An exponent too long for 32 bits saturates: its sign alone then decides.
  constexpr std::int64_t saturated = std::numeric_limits<std::int32_t>::max();
  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponentNegative = false;
    if (p != end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
    if (p == end || !IsDigit(*p)) return false;
    for (; p != end && IsDigit(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), saturated);
    if (exponentNegative) exponent = -exponent;
  }
  syntax.Exponent = static_cast<std::int32_t>(exponent);
  return p == end;
}

}  // namespace trelvin
