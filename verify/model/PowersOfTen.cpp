/*
 * Builds tables of powers of ten with GMP, rounded to extended precision, and scales a value by up
 * to three of them. The fixed powers are read from the same tables, while the small threshold
 * comes from a single division. The tables and the threshold are computed on first use and then
 * kept.
 */
#include "verify/model/PowersOfTen.h"

#include <array>
#include <cassert>
#include <cstdlib>

#include "verify/model/Rounding.h"

namespace trelvin::reference::detail {
namespace {

TDecoded NearestPowerOfTen(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  // Powers up to 10^27 are exact, since 5^27 fits in 64 bits; larger ones are rounded once.
  // Overflow is not passed on: the largest power built, 10^4608, is below 2^16384.
  const TRoundedBits r = RoundToFormat(ExtendedFormat, p, 0, false);
  return {TDecoded::TClass::Finite, false, r.Significand, static_cast<std::int32_t>(r.Exponent)};
}

struct TPowerTable {
  std::array<TDecoded, 32> Units;        // 10^a
  std::array<TDecoded, 16> ThirtyTwos;   // 10^(32·b)
  std::array<TDecoded, 10> FiveTwelves;  // 10^(512·c)

  TPowerTable() {
    for (unsigned long i = 0; i < Units.size(); ++i) Units[i] = NearestPowerOfTen(i);
    for (unsigned long i = 0; i < ThirtyTwos.size(); ++i) ThirtyTwos[i] = NearestPowerOfTen(32 * i);
    for (unsigned long i = 0; i < FiveTwelves.size(); ++i) FiveTwelves[i] = NearestPowerOfTen(512 * i);
  }
};

const TPowerTable& Powers() {
  static const TPowerTable table;
  return table;
}

}  // namespace

TDecoded ScaleByPowerOfTen(TTrappingUnit& unit, const TDecoded& v, int n) {
  const int size = std::abs(n);
  // For n = −1000 the steps divide by 10^8, 10^480 and 10^512. The bound keeps c at 9 or less, the
  // last index of FiveTwelves.
  assert(size < 5120);
  const TPowerTable& t = Powers();
  auto step = [&](const TDecoded& x, const TDecoded& power) {
    return n >= 0 ? unit.Multiply(x, power) : unit.Divide(x, power);
  };
  TDecoded r = step(v, t.Units[size % 32]);
  if (const int b = (size / 32) % 16; b != 0) r = step(r, t.ThirtyTwos[b]);
  if (const int c = size / 512; c != 0) r = step(r, t.FiveTwelves[c]);
  return r;
}

const TDecoded& Ten() { return Powers().Units[1]; }
const TDecoded& TenToThe17() { return Powers().Units[17]; }

const TDecoded& Epsilon() {
  // Division is correctly rounded, so this is the extended value nearest to 10^−5.
  static const TDecoded epsilon = Divide(FromInteger(1), FromInteger(100000)).Value;
  return epsilon;
}

}  // namespace trelvin::reference::detail
