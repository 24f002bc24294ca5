#include "UFormatFixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "UExtendedBits.h"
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

// m = |value| / 10^E with 1 <= m < 16 (or m < 10 and E = 0): k = floor(e log10 2)
// estimated as floor(e * 19728 / 2^16) for the binary exponent e of m.
TExtended Normalise(const TExtended& value, int& exponent) {
  exponent = 0;
  TExtended m = Abs(value);
  if (m < TExtended(10)) return m;
  int e = TExtendedBits::Of(value).BinaryExponent();  // the sign has a bit of its own
  for (;;) {
    const int k = (e * 19728) >> 16;
    if (k == 0) return m;
    exponent += k;
    m = ScaleByPowerOfTen(m, -k);
    // 1 <= m < 16 means e from 0 to 3, for which k is 0; otherwise (seldom)
    // another step follows.
    if (!(m < TExtended(1)) && m < TExtended(16)) return m;
    e = std::ilogb(m.Raw());
  }
}

// c = m * 10^17 rounded to extended, then to an integer with ties to even (the
// run's rounding mode). Below 1.6 * 10^18 it fits a signed 64-bit integer, and
// llrint rounds to it exactly as nearbyint does.
std::uint64_t DigitStringValue(TExtended m) {
  return static_cast<std::uint64_t>(std::llrint((m * PowersOfTenUnits[17]).Raw()));
}

// The lead digit, then c written with 18 digits.
void MakeDigitString(TExtended m, TDigits& digits) {
  std::uint64_t c = DigitStringValue(m);
  constexpr std::uint64_t lead = PowersOfTen64[StringDigits];
  digits.D[0] = c >= lead ? '1' : '0';
  if (c >= lead) c -= lead;
  char text[StringDigits];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(text, text + StringDigits, c).ptr - text);
  std::memset(digits.D + 1, '0', StringDigits - length);
  std::memcpy(digits.D + 1 + StringDigits - length, text, length);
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

// Sets the text's length to that of a number text of `length` characters padded
// to `width`, writes the blanks and returns where the number text goes.
char* Pad(TNumberText& result, int length, int width) {
  const int padding = std::max(width - length, 0);
  std::memset(result.Bytes, ' ', static_cast<std::size_t>(padding));
  result.Length = static_cast<unsigned char>(padding + length);
  return result.Bytes + padding;
}

}  // namespace

TNumberText FormatFixed(TExtended value, int width, int decimals) {
  width = std::clamp(width, 0, MaxWidth);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  const bool negative = value.SignBit();
  TNumberText result;
  if (!value.IsFinite()) {  // never an altitude; named rather than left to loop
    const std::string_view name = value.Raw() != value.Raw() ? "NaN" : negative ? "-Inf" : "Inf";
    std::memcpy(Pad(result, static_cast<int>(name.size()), width), name.data(), name.size());
    return result;
  }
  int exponent;
  const TExtended m = Normalise(value, exponent);

  if (exponent <= MaxFixedExponent && exponent + 1 + decimals < StringDigits) {
    // Rounding happens within the digit string: only the digits kept are made,
    // as numbers, and written where they belong.
    const int n = exponent + 1 + decimals;
    // Adding 5 at the first digit that is cut and cutting there is the rounding
    // (the digits further right never carry into the kept ones): t over 10^(18 - n)
    // is the lead digit and the n digits after it, rounded; t over 10^(17 - E)
    // the integer part of the text.
    const std::uint64_t t = DigitStringValue(m) + 5 * PowersOfTen64[StringDigits - 1 - n];
    const std::uint64_t rounded = t / PowersOfTen64[StringDigits - n];
    const std::uint64_t integerPart = t / PowersOfTen64[StringDigits - 1 - exponent];
    // The lead digit, when it is 1, is one more integer digit. The integer part
    // starts with a digit other than 0, or is the single 0 of a value below 1.
    const int integerDigits = exponent + 1 + (rounded >= PowersOfTen64[n]);
    char* out = Pad(result, negative + integerDigits + (decimals > 0) + decimals, width);
    if (negative) *out++ = '-';
    std::to_chars(out, out + integerDigits, integerPart);
    if (decimals > 0) {
      // A 1 set before the decimals keeps their leading zeros; the point then
      // takes its place.
      const std::uint64_t scale = PowersOfTen64[decimals];
      std::to_chars(out + integerDigits, out + integerDigits + 1 + decimals, scale + (rounded - integerPart * scale));
      out[integerDigits] = '.';
    }
    return result;
  }

  TDigits digits;
  MakeDigitString(m, digits);
  if (exponent <= MaxFixedExponent) {
    // 18 digits or more are kept: the whole digit string, then zeros.
    CutDigits(digits, exponent + 1 + decimals);
    const int first = digits.D[0] == '1' ? 0 : 1;
    const int integerEnd = exponent + 2;  // one past the last integer digit
    char* out = Pad(result, negative + (integerEnd - first) + (decimals > 0) + decimals, width);
    if (negative) *out++ = '-';
    std::memcpy(out, digits.D + first, static_cast<std::size_t>(integerEnd - first));
    out += integerEnd - first;
    if (decimals > 0) {
      *out++ = '.';
      std::memcpy(out, digits.D + integerEnd, static_cast<std::size_t>(decimals));
    }
    return result;
  }

  // The scientific form: sign position, d significant digits, "E", the exponent's
  // sign and four digits; d + 8 characters.
  const int significant = std::clamp(width - 8, 2, StringDigits);
  // A normalised m from 10 to 16 already has its first significant digit in the
  // lead: it is rounded afresh to the same count of significant digits as any
  // other m, so that the mantissa is the correctly rounded one (1.26e38 shows as
  // 1.3E+0038, not as the 1.2 that cutting one digit further right would give).
  CutDigits(digits, digits.D[0] == '1' ? significant - 1 : significant);
  const bool leadIsFirst = digits.D[0] == '1';  // m was 10 or more, or the carry reached the lead
  if (leadIsFirst) ++exponent;
  const char* mantissa = digits.D + (leadIsFirst ? 0 : 1);
  char* out = Pad(result, significant + 8, width);
  *out++ = negative ? '-' : ' ';
  *out++ = mantissa[0];
  *out++ = '.';
  std::memcpy(out, mantissa + 1, static_cast<std::size_t>(significant - 1));
  out += significant - 1;
  *out++ = 'E';
  *out++ = '+';  // the scientific form starts at E = 36
  for (int divisor = 1000; divisor > 0; divisor /= 10) *out++ = static_cast<char>('0' + exponent / divisor % 10);
  return result;
}

}  // namespace trelvin
