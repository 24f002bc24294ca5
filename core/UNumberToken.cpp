#include "core/UNumberToken.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <limits>

#include "core/UPowersOfTen.h"

namespace trelvin {
namespace {

// v := v * 10 + digit, digit after digit, each step rounded to extended. While v
// stays an integer below 2^64, which the extended format holds exactly, no step
// rounds: leading zeros leave v at 0, and then the first 19 significant digits make
// an integer below 10^19 < 2^64. Those steps are done in 64-bit integers, most of
// them while scanning (TNumberSyntax::DigitValue), and the extended steps take over
// from the 20th significant digit on.

// True when every byte of `digits` is '0' to '9'.
[[maybe_unused]] constexpr bool AreAllDigits(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), IsDigit);
}

// Precondition: `digits` holds '0' to '9' only, at most 19 of them, and v < 10^(19 - size):
// then v * 10^size + digits < 10^19 < 2^64.
std::uint64_t AppendExact(std::uint64_t v, std::string_view digits) {
  assert(AreAllDigits(digits));
  assert(digits.size() <= MaxExactDigits && v < PowersOfTen64[MaxExactDigits - digits.size()]);
  const char* p = digits.data();
  const char* const end = p + digits.size();
  for (; end - p >= 8; p += 8) v = v * PowersOfTen64[8] + ValueOfEightDigits(LoadEightBytes(p, end));
  for (; p != end; ++p) v = v * 10 + static_cast<std::uint64_t>(*p - '0');
  return v;
}

// Precondition: `digits` holds '0' to '9' only.
TExtended AppendRounded(TExtended v, std::string_view digits) {
  assert(AreAllDigits(digits));
  const TExtended ten(10);
  for (const char digit : digits) v = v * ten + TExtended(digit - '0');
  return v;
}

// `digits` without its leading zeros.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// Precondition: both views hold '0' to '9' only, more than 19 digits in all. The
// integer digits, then the fraction digits. Out of line: the usual token has fewer.
[[gnu::noinline]] TExtended ValueOfManyDigits(std::string_view integer, std::string_view fraction) {
  assert(AreAllDigits(integer) && AreAllDigits(fraction));
  integer = WithoutLeadingZeros(integer);
  if (integer.empty()) fraction = WithoutLeadingZeros(fraction);
  const std::size_t exactInteger = std::min(integer.size(), MaxExactDigits);
  const std::size_t exactFraction = std::min(fraction.size(), MaxExactDigits - exactInteger);
  const std::uint64_t exact =
      AppendExact(AppendExact(0, integer.substr(0, exactInteger)), fraction.substr(0, exactFraction));
  const TExtended v = TExtended::FromUInt64(exact);
  if (exactInteger == integer.size() && exactFraction == fraction.size()) return v;
  return AppendRounded(AppendRounded(v, integer.substr(exactInteger)), fraction.substr(exactFraction));
}

// The value of a well-formed token from its parts: the digits, scaled by 10^N with
// N := e - k for the exponent e and the k fraction digits.
TExtended ComputeTokenValue(const TNumberSyntax& syntax) {
  // |e| < 2^31 and k is at most a token's length: N fits 64 bits.
  const std::int64_t scale = std::int64_t{syntax.Exponent} - static_cast<std::int64_t>(syntax.FractionDigits.size());
  const std::size_t digits = syntax.IntegerDigits.size() + syntax.FractionDigits.size();
  constexpr auto units = static_cast<std::int64_t>(std::size(PowersOfTenUnits));
  TExtended v;
  if (digits <= MaxExactDigits && scale > -units && scale < units) [[likely]] {
    // The usual token: its digits' integer, and one factor 10^|N| (none for N = 0).
    v = TExtended::FromUInt64(syntax.DigitValue);
    if (scale < 0)
      v = v / PowersOfTenUnits[-scale];
    else if (scale > 0)
      v = v * PowersOfTenUnits[scale];
  } else {
    v = digits <= MaxExactDigits ? TExtended::FromUInt64(syntax.DigitValue)
                                 : ValueOfManyDigits(syntax.IntegerDigits, syntax.FractionDigits);
    if (scale >= PowerOfTenLimit)
      v = TExtended::Infinity();
    else if (scale <= -PowerOfTenLimit)
      v = TExtended(0);
    else
      v = ScaleByPowerOfTen(v, static_cast<std::int32_t>(scale));
  }
  return syntax.Negative ? -v : v;
}

// The most digits of a token that the fast path takes: 10^9 - 1 < 2^31.
constexpr std::size_t MaxShortDigits = 9;

// ValueOfNumberToken past its fast path: the token scanned into its parts.
[[gnu::noinline]] bool ValueOfScannedToken(std::string_view token, TExtended& value) {
  TNumberSyntax syntax;
  if (!ScanNumberToken(token, syntax)) return false;
  value = ComputeTokenValue(syntax);
  return true;
}

}  // namespace

bool ValueOfNumberToken(std::string_view token, TExtended& value) {
  // Fast path: a token of 1 to 9 digits and nothing else, as most typed numbers
  // are. Its value is the integer they make, exactly: no step rounds, and N = 0.
  if (!token.empty() && token.size() <= MaxShortDigits) {
    std::int32_t digits = 0;
    std::size_t i = 0;
    for (; i != token.size() && IsDigit(token[i]); ++i) digits = digits * 10 + (token[i] - '0');
    if (i == token.size()) {
      value = TExtended(digits);
      return true;
    }
  }
  return ValueOfScannedToken(token, value);
}

}  // namespace trelvin
