#include "UNumberToken.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "UPowersOfTen.h"

namespace trelvin {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ValueOfNumberToken(std::string_view token, TExtended& value) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  bool negative = false;
  if (i < n && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == n) return false;

  const TExtended ten(10);
  TExtended v(0);
  while (i < n && IsDigit(token[i])) v = v * ten + TExtended(token[i++] - '0');
  std::int64_t fractionDigits = 0;
  if (i < n && token[i] == '.') {
    for (++i; i < n && IsDigit(token[i]); ++fractionDigits) v = v * ten + TExtended(token[i++] - '0');
  }

  // An exponent too long for 32 bits saturates: its sign alone decides.
  constexpr std::int64_t saturated = std::numeric_limits<std::int32_t>::max();
  std::int64_t exponent = 0;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) exponentNegative = token[i++] == '-';
    if (i == n || !IsDigit(token[i])) return false;
    for (; i < n && IsDigit(token[i]); ++i) exponent = std::min(exponent * 10 + (token[i] - '0'), saturated);
    if (exponentNegative) exponent = -exponent;
  }
  if (i != n) return false;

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
