// Text of a real number: fixed form with a two-stage decimal rounding, scientific
// form from 2^120 on.
#include <algorithm>
#include <array>
#include <bit>

#include "verify/model/PowersOfTen.h"
#include "verify/model/Reference.h"
#include "verify/model/Rounding.h"

namespace trelvin::reference {
namespace {

using detail::TDecoded;

constexpr int MaxDecimals = 216;
constexpr int MaxWidth = 255;
constexpr int LastFixedExponent = 35;
constexpr int StringDigits = 18;  // digits after the lead digit

// 1 ≤ m < 16 as m × 10^E, dividing by estimated powers of ten until the estimate is 0.
// The estimate k = floor(e · 19728 / 65536) never exceeds the true decimal exponent.
TDecoded Normalise(TDecoded m, int& decimalExponent) {
  decimalExponent = 0;
  if (detail::Compare(m, detail::Ten()) < 0) return m;
  detail::TTrappingUnit unit;  // dividing a finite value by a power of ten cannot trap
  for (;;) {
    const int e = m.Exponent + static_cast<int>(std::bit_width(m.Significand)) - 1;
    const int k = (e * 19728) >> 16;  // floor, also for negative e
    if (k == 0) return m;
    decimalExponent += k;
    m = detail::ScaleByPowerOfTen(unit, m, -k);
  }
}

// The lead digit (0 or 1) and 18 more: m × 10^17, rounded to extended, then to an integer.
std::array<char, StringDigits + 1> DigitString(const TDecoded& m) {
  detail::TTrappingUnit unit;
  const TDecoded scaled = unit.Multiply(m, detail::TenToThe17());
  std::uint64_t c = 0;
  if (scaled.Kind == TDecoded::TClass::Finite) {
    thread_local mpz_class n;
    detail::AssignUint64(n, scaled.Significand);
    c = detail::RoundToFormat(detail::IntegerFormat, n, scaled.Exponent, false).Significand;
  }
  constexpr std::uint64_t TenToThe18 = 1'000'000'000'000'000'000;
  std::array<char, StringDigits + 1> digits{};
  digits[0] = c >= TenToThe18 ? '1' : '0';
  if (c >= TenToThe18) c -= TenToThe18;
  for (int i = StringDigits; i >= 1; --i, c /= 10)
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + c % 10);
  return digits;
}

// Adds one at the last digit; true when the carry leaves the first digit.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// The lead digit and the n digits after it, rounded half up at the next one;
// from 18 digits on, zeros follow and nothing is rounded.
std::string Cut(const std::array<char, StringDigits + 1>& digits, int n) {
  if (n >= StringDigits)
    return std::string(digits.begin(), digits.end()) + std::string(static_cast<std::size_t>(n - StringDigits), '0');
  std::string kept(digits.begin(), digits.begin() + n + 1);
  if (digits[static_cast<std::size_t>(n) + 1] >= '5')
    Increment(kept);  // the lead digit takes any carry, since it is at most 1
  return kept;
}

std::string Fixed(bool negative, const std::array<char, StringDigits + 1>& digits, int exponent, int decimals) {
  const std::string cut = Cut(digits, exponent + 1 + decimals);
  const std::size_t integerEnd = static_cast<std::size_t>(exponent) + 2;
  std::string text = negative ? "-" : "";
  text.append(cut.begin() + (cut[0] == '0' ? 1 : 0), cut.begin() + static_cast<std::ptrdiff_t>(integerEnd));
  if (decimals > 0) text.append(".").append(cut, integerEnd);
  return text;
}

std::string Scientific(bool negative, const std::array<char, StringDigits + 1>& digits, int exponent, int width) {
  const int d = std::clamp(width - 8, 2, StringDigits);
  std::string mantissa;
  if (digits[0] == '0') {
    mantissa = Cut(digits, d);
    if (mantissa[0] == '1') {  // the carry reached the lead digit: 10^d
      mantissa.pop_back();
      ++exponent;
    } else {
      mantissa.erase(0, 1);
    }
  } else {
    // m is 10 or more: the lead digit and the next d − 1, rounded afresh at the d-th.
    mantissa.assign(digits.begin(), digits.begin() + d);
    ++exponent;
    if (digits[static_cast<std::size_t>(d)] >= '5' && Increment(mantissa)) {
      mantissa.insert(mantissa.begin(), '1');
      mantissa.pop_back();
      ++exponent;
    }
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  std::string text(1, negative ? '-' : ' ');
  text += mantissa[0];
  text.append(".").append(mantissa, 1).append("E").append(1, exponent < 0 ? '-' : '+');
  for (int unit = 1000; unit >= 1; unit /= 10) text += static_cast<char>('0' + magnitude / unit % 10);
  return text;
}

}  // namespace

std::string FormatFixed(TExtendedBits value, int width, int decimals) {
  width = std::clamp(width, 0, MaxWidth);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  const TDecoded magnitude = detail::Magnitude(detail::FromFields(value));
  std::string text;
  if (!detail::IsFinite(magnitude)) {
    text = magnitude.Kind == TDecoded::TClass::NaN ? "NaN" : value.Negative ? "-Inf" : "Inf";
  } else {
    int exponent = 0;
    const TDecoded m = Normalise(magnitude, exponent);
    const auto digits = DigitString(m);
    text = exponent > LastFixedExponent ? Scientific(value.Negative, digits, exponent, width)
                                        : Fixed(value.Negative, digits, exponent, decimals);
  }
  if (text.size() < static_cast<std::size_t>(width)) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace trelvin::reference
