#include "UNumberToken.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "UPowersOfTen.h"

namespace trelvin {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// v := v * 10 + digit, digit after digit, each step rounded to extended. While v
// stays below 10^19 every step is an integer below 2^64, which the extended format
// holds exactly: those steps are done in 64-bit integers, and the extended steps
// take over at the first digit whose step may round.
class TDigitValue {
 public:
  // Takes the digits from p on; returns where they end.
  const char* Append(const char* p, const char* end) {
    if (!Rounding) {
      // Eight digits at a time while they are there and v stays exact.
      while (end - p >= 8 && Exact < EightDigitLimit) {
        std::uint64_t eight;
        std::memcpy(&eight, p, 8);
        if (!AreEightDigits(eight)) break;
        Exact = Exact * PowersOfTen64[8] + ValueOfEightDigits(eight);
        p += 8;
      }
      for (; p != end && IsDigit(*p); ++p) {
        if (Exact >= ExactLimit) {
          Rounding = true;
          V = TExtended::FromRaw(static_cast<long double>(Exact));
          break;
        }
        Exact = Exact * 10 + static_cast<std::uint64_t>(*p - '0');
      }
      if (!Rounding) return p;
    }
    const TExtended ten(10);
    for (; p != end && IsDigit(*p); ++p) V = V * ten + TExtended(*p - '0');
    return p;
  }

  TExtended Value() const { return Rounding ? V : TExtended::FromRaw(static_cast<long double>(Exact)); }

 private:
  static constexpr std::uint64_t ExactLimit = PowersOfTen64[18];       // below 10^18: v * 10 + 9 < 10^19
  static constexpr std::uint64_t EightDigitLimit = PowersOfTen64[11];  // below 10^11: v * 10^8 + 99999999 < 10^19

  // Eight bytes, the first in the lowest, that are all '0' to '9'.
  static bool AreEightDigits(std::uint64_t bytes) {
    return ((bytes & 0xF0F0F0F0F0F0F0F0) | (((bytes + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ==
           0x3333333333333333;
  }
  // Their value as a decimal number: digit pairs, then fours, then all eight.
  static std::uint64_t ValueOfEightDigits(std::uint64_t bytes) {
    bytes = ((bytes & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
    bytes = ((bytes & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((bytes & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
  }
  std::uint64_t Exact = 0;
  bool Rounding = false;
  TExtended V;
};

}  // namespace

bool ValueOfNumberToken(std::string_view token, TExtended& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end) return false;

  TDigitValue digits;
  p = digits.Append(p, end);  // the integer digits
  std::int64_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = p + 1;
    p = digits.Append(fraction, end);
    fractionDigits = p - fraction;
  }

  // An exponent too long for 32 bits saturates: its sign alone decides.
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
  if (p != end) return false;

  TExtended v = digits.Value();
  const std::int64_t scale = exponent - fractionDigits;
  if (scale >= PowerOfTenLimit)
    v = TExtended::FromRaw(std::numeric_limits<long double>::infinity());
  else if (scale <= -PowerOfTenLimit)
    v = TExtended(0);
  else
    v = ScaleByPowerOfTen(v, static_cast<std::int32_t>(scale));
  value = negative ? -v : v;
  return true;
}

}  // namespace trelvin
