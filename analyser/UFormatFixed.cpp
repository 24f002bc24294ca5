#include "analyser/UFormatFixed.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/UPowersOfTen.h"
#include "analyser/UDigitString.h"

namespace trelvin {
namespace {

constexpr int MaxWidth = 255;  // the longest text: TNumberText's bytes
static_assert(MaxWidth == sizeof TNumberText::Bytes);
constexpr int MaxFixedExponent = 35;  // from E = 36 (m >= 2^120 for doubles) the form is scientific
// The fixed form's integer digits: E + 1 of them, and one more when the lead digit is 1.
constexpr int MaxIntegerDigits = MaxFixedExponent + 2;
// The decimals that fit the longest text beside the sign, the integer digits and the point.
constexpr int MaxDecimals = MaxWidth - 1 - MaxIntegerDigits - 1;
static_assert(MaxDecimals == 216);

// Precondition: value not finite. Never an altitude; named rather than left to loop.
int LayOutNotFinite(char* out, TExtended value) {
  assert(!value.IsFinite());
  const char* const name = value.IsNaN() ? "NaN" : value.SignBit() ? "-Inf" : "Inf";
  const std::size_t length = std::strlen(name);
  std::memcpy(out, name, length);
  return static_cast<int>(length);
}

// Precondition: 0 <= E, 0 <= decimals and n = E + 1 + decimals < 18; c is the whole digit
// string. The digit string rounded at n digits: the digits kept are the integer digits,
// then the decimals, written from the last one back.
int LayOutShortFixed(char* out, bool negative, int exponent, int decimals, std::uint64_t c) {
  const int n = exponent + 1 + decimals;
  assert(exponent >= 0 && decimals >= 0 && n < DigitStringLength);
  std::uint64_t kept = RoundDigitString(c, n) / PowersOfTen64[DigitStringLength - n];
  // A lead digit of 1 is one more integer digit; a lead 0 falls away, down to the single
  // 0 of a value below 1.
  const int integerDigits = exponent + 1 + (kept >= PowersOfTen64[n]);
  const int length = negative + integerDigits + (decimals > 0 ? 1 + decimals : 0);
  char* p = out + length;
  for (int i = 0; i < decimals; ++i, kept /= 10) *--p = static_cast<char>('0' + kept % 10);
  if (decimals > 0) *--p = '.';
  for (int i = 0; i < integerDigits; ++i, kept /= 10) *--p = static_cast<char>('0' + kept % 10);
  if (negative) *--p = '-';
  return length;
}

// Precondition: 0 <= E <= 35, decimals <= 216 and E + 1 + decimals >= 18; c is the whole
// digit string. Its 19 digits, then zeros: nothing is rounded.
int LayOutLongFixed(char* out, bool negative, int exponent, int decimals, std::uint64_t c) {
  assert(exponent >= 0 && exponent <= MaxFixedExponent && decimals <= MaxDecimals);
  assert(exponent + 1 + decimals >= DigitStringLength);
  char digits[1 + MaxFixedExponent + 1 + MaxDecimals];
  WriteDigitString(c, digits);
  const int count = 1 + exponent + 1 + decimals;  // with the lead digit
  std::memset(digits + 1 + DigitStringLength, '0', static_cast<std::size_t>(count - 1 - DigitStringLength));
  const int first = digits[0] == '1' ? 0 : 1;
  const int integerEnd = exponent + 2;  // one past the last integer digit
  char* p = out;
  if (negative) *p++ = '-';
  std::memcpy(p, digits + first, static_cast<std::size_t>(integerEnd - first));
  p += integerEnd - first;
  if (decimals > 0) {
    *p++ = '.';
    std::memcpy(p, digits + integerEnd, static_cast<std::size_t>(decimals));
    p += decimals;
  }
  return static_cast<int>(p - out);
}

// Precondition: E > 35, 1 <= m < 16 with digit string c (from 10^17 to 1.6 * 10^18),
// 2 <= significant <= 18. Sign position, the mantissa's digits with a point after the
// first, "E", the exponent's sign and four digits: significant + 8 characters.
int LayOutScientific(char* out, bool negative, int exponent, int significant, std::uint64_t c) {
  assert(exponent > MaxFixedExponent && significant >= 2 && significant <= DigitStringLength);
  assert(c >= PowersOfTen64[DigitStringLength - 1] && c <= 16 * PowersOfTen64[DigitStringLength - 1]);
  // An m from 10 to 16 has its first significant digit in the lead: the cut then counts
  // from the lead, so that m is rounded to the digits shown like any other m (1.26e38
  // shows as 1.3E+0038, not as the 1.2 that cutting one digit further right would give).
  const int n = c >= PowersOfTen64[DigitStringLength] ? significant - 1 : significant;
  const std::uint64_t kept = CutDigitString(c, n);
  // A lead digit of 1 (m from 10 on, or a carry that reached the lead) is the first
  // mantissa digit, and the exponent grows by one.
  const bool leadIsFirst = kept >= PowersOfTen64[n];
  const std::uint64_t mantissa = leadIsFirst ? kept / PowersOfTen64[n + 1 - significant] : kept;
  if (leadIsFirst) ++exponent;
  char* p = out;
  *p++ = negative ? '-' : ' ';
  std::to_chars(p + 1, p + 1 + significant, mantissa);
  p[0] = p[1];
  p[1] = '.';
  p += 1 + significant;
  *p++ = 'E';
  *p++ = '+';  // the scientific form starts at E = 36
  for (int divisor = 1000; divisor > 0; divisor /= 10) *p++ = static_cast<char>('0' + exponent / divisor % 10);
  return static_cast<int>(p - out);
}

// Precondition: width <= 255 (the length is at most that by its type). Blanks in front
// up to the width; a text is never cut.
void PadToWidth(TNumberText& text, int width) {
  assert(width <= MaxWidth);
  if (text.Length >= width) return;
  const int padding = width - text.Length;
  std::memmove(text.Bytes + padding, text.Bytes, text.Length);
  std::memset(text.Bytes, ' ', static_cast<std::size_t>(padding));
  text.Length = static_cast<unsigned char>(width);
}

}  // namespace

TNumberText FormatFixed(TExtended value, int width, int decimals) {
  width = std::clamp(width, 0, MaxWidth);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  TNumberText text;
  int length;
  if (!value.IsFinite()) {
    length = LayOutNotFinite(text.Bytes, value);
  } else {
    // Read from the sign field, as the exponent is: on the x87 std::signbit is an fxam
    // and an fnstsw, which waits for the unit.
    const bool negative = value.Bits().Negative;
    int exponent;
    const std::uint64_t digits = MakeDigitString(Normalise(value, exponent));
    const int count = exponent + 1 + decimals;
    if (exponent > MaxFixedExponent)
      length = LayOutScientific(text.Bytes, negative, exponent, std::clamp(width - 8, 2, DigitStringLength), digits);
    else if (count < DigitStringLength)
      length = LayOutShortFixed(text.Bytes, negative, exponent, decimals, digits);
    else
      length = LayOutLongFixed(text.Bytes, negative, exponent, decimals, digits);
  }
  text.Length = static_cast<unsigned char>(length);
  PadToWidth(text, width);
  return text;
}

}  // namespace trelvin
