/*
 * Turns extended values into hex-float text and back from their sign, exponent and significand
 * fields, in integer arithmetic, so no floating-point rounding can hide a difference. Parsing
 * gathers the digits into a 128-bit integer with a binary scale, reduces it to 64 bits, and then
 * places its top bit as a normal or a subnormal value; a text whose bits do not fit exactly gives
 * nothing. Formatting picks its form from the fields, and the description used in messages adds
 * those fields in front.
 */
#include "verify/cases/ExtendedHex.h"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "core/UWideInteger.h"

namespace trelvin::verify {
namespace {

constexpr int MinNormalExponent = 1 - TExtendedBits::ExponentBias;
constexpr int SubnormalUnit = MinNormalExponent - 63;  // 2^-16445, the smallest subnormal

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<TExtendedBits> ParseExtendedHex(std::string_view text) {
  TExtendedBits value;
  // The sign comes off before the names are tested, so it applies to inf, nan and zero as well as
  // to numbers.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    value.Negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text == "inf" || text == "nan") {
    value.BiasedExponent = TExtendedBits::MaxExponent;
    value.Significand = TExtendedBits::IntegerBit | (text == "nan" ? TExtendedBits::IntegerBit >> 1 : 0);
    return value;
  }
  if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
  text.remove_prefix(2);

  // The digits as one integer w, the value w * 2^scale; digits beyond what w holds
  // must be zeros. (Two 64-bit words, as 32-bit machines have no 128-bit integer.)
  soft::TWide w;
  int scale = 0, digits = 0;
  bool point = false, lost = false;
  for (; !text.empty() && text[0] != 'p' && text[0] != 'P'; text.remove_prefix(1)) {
    if (text[0] == '.' && !point) {
      point = true;
      continue;
    }
    const int digit = HexDigit(text[0]);
    if (digit < 0) return std::nullopt;
    ++digits;
    // A digit after the point is worth 4 binary places less: 0x1.8 gives w = 0x18 and scale = -4.
    if (point) scale -= 4;
    // With a bit in the top byte of w no further digit is taken in. A dropped zero raises the
    // scale by 4 instead, which after the point cancels the 4 just subtracted.
    if (w.Hi >> 56 != 0) {
      lost |= digit != 0;
      scale += 4;
    } else {
      w = soft::halves::ShiftLeft(w, 4);
      w.Lo |= static_cast<unsigned>(digit);
    }
  }
  // What remains must be the p and at least one character after it, so the exponent is mandatory.
  if (digits == 0 || lost || text.size() < 2) return std::nullopt;
  text.remove_prefix(1);
  bool negativeExponent = false;
  if (text[0] == '-' || text[0] == '+') {
    negativeExponent = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int exponent = 0;
  for (const char c : text) {
    // Testing before the multiplication keeps the exponent at 1000009 or less, far from
    // overflowing an int.
    if (c < '0' || c > '9' || exponent > 100000) return std::nullopt;
    exponent = exponent * 10 + (c - '0');
  }
  // Zero takes any exponent and keeps its sign. It must leave here, since the code below needs a
  // top bit to place.
  if (soft::IsZero(w)) return value;
  for (; w.Hi != 0; w = {w.Hi >> 1, w.Lo >> 1 | w.Hi << 63}, ++scale)
    if ((w.Lo & 1) != 0) return std::nullopt;  // more than 64 significant bits
  const std::uint64_t m = w.Lo;
  scale += negativeExponent ? -exponent : exponent;

  // The top bit of m at 2^(scale + 63 - shift).
  const int shift = std::countl_zero(m);
  // For 0x1.8p+3, m = 0x18 and scale = -1, so shift = 59 and top = 3; the significand becomes
  // 0xC000000000000000.
  const int top = scale + 63 - shift;
  if (top >= TExtendedBits::ExponentBias + 1) return std::nullopt;  // beyond the largest finite value
  if (top >= MinNormalExponent) {
    value.BiasedExponent = static_cast<std::uint16_t>(top + TExtendedBits::ExponentBias);
    value.Significand = m << shift;
    return value;
  }
  // A subnormal: m * 2^scale = (m shifted) * 2^SubnormalUnit, exactly or not at all.
  const int move = scale - SubnormalUnit;
  // The bits shifted out must be zeros; the test for -64 comes first because shifting a 64-bit
  // word by 64 is undefined. 0x0.0000000000000006p-16382 has m = 6 and move = -1, giving
  // significand 3.
  if (move < 0) {
    if (move <= -64 || (m & ((std::uint64_t{1} << -move) - 1)) != 0) return std::nullopt;
    value.Significand = m >> -move;
  } else {
    // No bit is lost here: top below MinNormalExponent means move is less than shift, so the
    // integer bit stays clear.
    value.Significand = m << move;
  }
  return value;
}

std::string FormatExtendedHex(const TExtendedBits& value) {
  const char* const sign = value.Negative ? "-" : "";
  char text[64];
  const bool integerBit = (value.Significand & TExtendedBits::IntegerBit) != 0;
  if (value.BiasedExponent == TExtendedBits::MaxExponent && integerBit) {
    const bool infinity = value.Significand == TExtendedBits::IntegerBit;
    // Only the quiet NaN without a payload is written as nan; others fall through to the fields,
    // which keep their payload visible.
    if (infinity || value.Significand == (TExtendedBits::IntegerBit | TExtendedBits::IntegerBit >> 1)) {
      std::snprintf(text, sizeof text, "%s%s", sign, infinity ? "inf" : "nan");
      return text;
    }
  } else if (value.BiasedExponent == 0 && value.Significand == 0) {
    std::snprintf(text, sizeof text, "%s0x0p+0", sign);
    return text;
  } else if (value.BiasedExponent == 0 && !integerBit) {
    // The shift drops the clear integer bit, so the 63 fraction bits fill 16 hex digits from the
    // left: significand 3 is written as ...0006.
    std::snprintf(text, sizeof text, "%s0x0.%016" PRIx64 "p%d", sign, value.Significand << 1, MinNormalExponent);
    return text;
  } else if (value.BiasedExponent != 0 && integerBit) {
    std::snprintf(text, sizeof text, "%s0x1.%016" PRIx64, sign, value.Significand << 1);
    std::string hex = text;
    while (hex.back() == '0') hex.pop_back();
    // The zeros stop at the point at the latest, so 1 goes from 0x1.0000000000000000 to 0x1. and
    // then to 0x1p+0.
    if (hex.back() == '.') hex.pop_back();
    return hex + "p" + (value.BinaryExponent() >= 0 ? "+" : "") + std::to_string(value.BinaryExponent());
  }
  // A NaN with a payload, or an encoding no operation makes.
  std::snprintf(text, sizeof text, "%sfields 0x%04X 0x%016" PRIX64, sign, value.BiasedExponent, value.Significand);
  return text;
}

std::string Describe(const TExtendedBits& value) {
  char text[64];
  std::snprintf(text, sizeof text, "%c exponent 0x%04X significand 0x%016" PRIX64 " (", value.Negative ? '-' : '+',
                value.BiasedExponent, value.Significand);
  return text + FormatExtendedHex(value) + ")";
}

}  // namespace trelvin::verify
