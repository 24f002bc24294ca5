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

// The parts of a well-formed token. The digit views point into the token.
struct TNumberSyntax {
  bool Negative = false;
  std::string_view IntegerDigits;   // '0' to '9' only; may be empty
  std::string_view FractionDigits;  // the digits after the full stop; may be empty
  std::int32_t Exponent = 0;        // with its sign; saturated at +-(2^31 - 1)
};

// True for '0' to '9'.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight digits at once, the bytes of one 64-bit word taken as lanes: the SWAR digit
// parsing of Daniel Lemire's simdjson and fast_float (the test here, the value in
// UNumberToken.cpp).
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

// Precondition: p <= end. Where the run of digits that starts at p ends; eight at a time
// while they last, since a token may hold dozens of them.
inline const char* SkipDigits(const char* p, const char* end) {
  assert(p <= end);
  while (end - p >= 8 && AreEightDigits(LoadEightBytes(p, end))) p += 8;
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// False for a malformed token, and then `syntax` holds no meaning.
inline bool ScanNumberToken(std::string_view token, TNumberSyntax& syntax) {
  const char* p = token.data();
  const char* const end = p + token.size();
  syntax.Negative = false;
  if (p != end && (*p == '+' || *p == '-')) syntax.Negative = *p++ == '-';
  if (p == end) return false;

  const char* const integer = p;
  p = SkipDigits(p, end);
  syntax.IntegerDigits = {integer, static_cast<std::size_t>(p - integer)};
  syntax.FractionDigits = {};
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    p = SkipDigits(p, end);
    syntax.FractionDigits = {fraction, static_cast<std::size_t>(p - fraction)};
  }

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
