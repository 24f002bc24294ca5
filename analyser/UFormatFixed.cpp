#include "UFormatFixed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "UPowersOfTen.h"

namespace trelvin {
namespace {

constexpr int MaxWidth = 255;
constexpr int MaxDecimals = 216;
constexpr int MaxFixedExponent = 35;  // from E = 36 (m >= 2^120 for doubles) the form is scientific
constexpr int StringDigits = 18;      // digits of the digit string after its lead digit

// The digit string of a normalised magnitude: the lead digit (0 or 1), then 18
// digits, then room for the zeros of a long fixed form.
struct TDigits {
  char D[1 + MaxFixedExponent + 1 + MaxDecimals];
};

// m = value / 10^E with 1 <= m < 16 (or m < 10 and E = 0): k = floor(e log10 2)
// estimated as floor(e * 19728 / 2^16) for the binary exponent e of m.
TExtended Normalise(TExtended m, int& exponent) {
  exponent = 0;
  if (m < TExtended(10)) return m;
  for (;;) {
    const int k = (std::ilogb(m.Raw()) * 19728) >> 16;
    if (k == 0) return m;
    exponent += k;
    m = ScaleByPowerOfTen(m, -k);
  }
}

// c = m * 10^17 rounded to extended, then to an integer with ties to even.
void MakeDigitString(TExtended m, TDigits& digits) {
  std::uint64_t c = static_cast<std::uint64_t>(std::nearbyint((m * PowersOfTenUnits[17]).Raw()));
  constexpr std::uint64_t lead = 1'000'000'000'000'000'000;
  digits.D[0] = c >= lead ? '1' : '0';
  if (c >= lead) c -= lead;
  for (int i = StringDigits; i >= 1; --i, c /= 10) digits.D[i] = static_cast<char>('0' + c % 10);
}

// Keeps the lead digit and n digits after it. From 18 on, zeros follow the string;
// below, the next digit rounds half up, and a carry may turn the lead 0 into 1.
void CutDigits(TDigits& digits, int n) {
  if (n >= StringDigits) {
    std::memset(digits.D + 1 + StringDigits, '0', static_cast<std::size_t>(n - StringDigits));
    return;
  }
  if (digits.D[n + 1] < '5') return;
  int i = n;
  for (; digits.D[i] == '9'; --i) digits.D[i] = '0';
  ++digits.D[i];
}

}  // namespace

TNumberText FormatFixed(TExtended value, int width, int decimals) {
  width = std::clamp(width, 0, MaxWidth);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  const bool negative = value.SignBit();
  int exponent;
  const TExtended m = Normalise(Abs(value), exponent);

  TDigits digits;
  MakeDigitString(m, digits);
  char text[MaxWidth];
  int length = 0;
  if (exponent <= MaxFixedExponent) {
    CutDigits(digits, exponent + 1 + decimals);
    if (negative) text[length++] = '-';
    const int first = digits.D[0] == '1' ? 0 : 1;
    const int integerEnd = exponent + 2;  // one past the last integer digit
    for (int i = first; i < integerEnd; ++i) text[length++] = digits.D[i];
    if (decimals > 0) {
      text[length++] = '.';
      std::memcpy(text + length, digits.D + integerEnd, static_cast<std::size_t>(decimals));
      length += decimals;
    }
  } else {
    const int significant = std::clamp(width - 8, 2, StringDigits);
    // A normalised m from 10 to 16 already has its first significant digit in the
    // lead: it is rounded afresh to the same count of significant digits as any
    // other m, so that the mantissa is the correctly rounded one (1.26e38 shows as
    // 1.3E+0038, not as the 1.2 that cutting one digit further right would give).
    CutDigits(digits, digits.D[0] == '1' ? significant - 1 : significant);
    const bool leadIsFirst = digits.D[0] == '1';  // m was 10 or more, or the carry reached the lead
    if (leadIsFirst) ++exponent;
    const char* mantissa = digits.D + (leadIsFirst ? 0 : 1);
    text[length++] = negative ? '-' : ' ';
    text[length++] = mantissa[0];
    text[length++] = '.';
    std::memcpy(text + length, mantissa + 1, static_cast<std::size_t>(significant - 1));
    length += significant - 1;
    text[length++] = 'E';
    text[length++] = '+';  // the scientific form starts at E = 36
    for (int divisor = 1000; divisor > 0; divisor /= 10) text[length++] = static_cast<char>('0' + exponent / divisor % 10);
  }

  TNumberText result;
  const int padding = std::max(width - length, 0);
  std::memset(result.Bytes, ' ', static_cast<std::size_t>(padding));
  std::memcpy(result.Bytes + padding, text, static_cast<std::size_t>(length));
  result.Length = static_cast<unsigned char>(padding + length);
  return result;
}

}  // namespace trelvin
