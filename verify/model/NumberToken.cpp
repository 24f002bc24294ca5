// The value of one number token as the console reads it.
#include <cstddef>
#include <cstdint>

#include "verify/model/PowersOfTen.h"
#include "verify/model/Reference.h"

namespace trelvin::reference {
namespace {

using detail::TDecoded;

// Reads a token in one left-to-right pass: sign, digits, fraction, exponent. All digits are
// gathered into v as if there were no decimal point, then a single power of ten puts the point in
// place, and the sign comes last. Syntax is settled before the arithmetic unit is asked for a
// failure, so a malformed token is reported as malformed whatever the digits did.
constexpr std::size_t MaxTokenBytes = 64;
constexpr std::int64_t ScaleLimit = 5120;
// Exponents are saturated here; anything this large scales to infinity or zero anyway.
constexpr std::int64_t ExponentCap = std::int64_t{1} << 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TTokenValue ValueOfToken(std::string_view token) {
  const TTokenValue malformed{TOutcome::Malformed, {false, 0, 0}};
  if (token.empty() || token.size() > MaxTokenBytes) return malformed;
  std::size_t i = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') ++i;
  if (i == token.size()) return malformed;

  detail::TTrappingUnit unit;
  TDecoded v = detail::Zero(false);
  // Rounds after the multiplication and again after the addition, so the order of steps affects
  // long tokens.
  auto takeDigit = [&] {
    v = unit.Multiply(v, detail::Ten());
    v = unit.Add(v, detail::FromInteger(static_cast<std::uint64_t>(token[i] - '0')));
    ++i;
  };
  while (i < token.size() && IsDigit(token[i])) takeDigit();
  std::int64_t fractionDigits = 0;
  if (i < token.size() && token[i] == '.') {
    ++i;
    for (; i < token.size() && IsDigit(token[i]); ++fractionDigits) takeDigit();
  }
  std::int64_t exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (i == token.size() || !IsDigit(token[i])) return malformed;
    // Digits past the cap are still consumed, or the end check below would reject the token.
    for (; i < token.size() && IsDigit(token[i]); ++i)
      if (exponent < ExponentCap) exponent = exponent * 10 + (token[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (i != token.size()) return malformed;

  // For 1.25e3, v is 125 and n is 3 − 2 = 1, giving 1250.
  const std::int64_t n = exponent - fractionDigits;
  if (n >= ScaleLimit)
    v = detail::Infinity(false);
  else if (n <= -ScaleLimit)
    v = detail::Zero(false);
  else
    v = detail::ScaleByPowerOfTen(unit, v, static_cast<int>(n));
  if (unit.Failed()) return {unit.Outcome(), {false, 0, 0}};
  return {TOutcome::None, detail::ToFields(negative ? detail::Negated(v) : v)};
}

}  // namespace trelvin::reference
