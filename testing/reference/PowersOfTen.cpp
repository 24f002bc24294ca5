/*
 * Scales extended values by powers of ten from a table that is built once, on first use, out of
 * exact GMP integers. An exponent is split into three digits of weight 1, 32 and 512, so 58
 * entries serve every size below 5120. The caller's TrappingUnit carries out the steps, and after
 * a failure the remaining ones only yield zero.
 */
#include "PowersOfTen.h"

#include <array>
#include <cassert>
#include <cstdlib>

#include "Rounding.h"

namespace Reference::Detail {
namespace {

Extended NearestPowerOfTen(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  // The largest n asked for is 512 · 9 = 4608, inside the extended range, so r is never the
  // overflow result.
  const RoundedBits r = RoundToFormat(ExtendedFormat, p, 0, false);
  return {Extended::Class::Finite, false, r.Significand, static_cast<std::int32_t>(r.Exponent)};
}

struct PowerTable {
  std::array<Extended, 32> Units;        // 10^a
  std::array<Extended, 16> ThirtyTwos;   // 10^(32·b)
  std::array<Extended, 10> FiveTwelves;  // 10^(512·c)

  PowerTable() {
    for (unsigned long i = 0; i < Units.size(); ++i) Units[i] = NearestPowerOfTen(i);
    for (unsigned long i = 0; i < ThirtyTwos.size(); ++i) ThirtyTwos[i] = NearestPowerOfTen(32 * i);
    for (unsigned long i = 0; i < FiveTwelves.size(); ++i) FiveTwelves[i] = NearestPowerOfTen(512 * i);
  }
};

const PowerTable& Powers() {
  static const PowerTable table;
  return table;
}

}  // namespace

Extended ScaleByPowerOfTen(TrappingUnit& unit, const Extended& v, int n) {
  const int size = std::abs(n);
  assert(size < 5120);
  const PowerTable& t = Powers();
  auto step = [&](const Extended& x, const Extended& power) {
    return n >= 0 ? unit.Multiply(x, power) : unit.Divide(x, power);
  };
  // For n = −1000 the digits are 1000 % 32 = 8, 31 % 16 = 15 and 1000 / 512 = 1: v is divided by
  // 10^8, 10^480 and 10^512 in turn.
  Extended r = step(v, t.Units[size % 32]);
  if (const int b = (size / 32) % 16; b != 0) r = step(r, t.ThirtyTwos[b]);
  if (const int c = size / 512; c != 0) r = step(r, t.FiveTwelves[c]);
  return r;
}

const Extended& Ten() { return Powers().Units[1]; }
const Extended& TenToThe17() { return Powers().Units[17]; }

const Extended& Epsilon() {
  // Division is correctly rounded, so this is the extended value nearest to 10^−5.
  static const Extended epsilon = Divide(FromInteger(1), FromInteger(100000)).Value;
  return epsilon;
}

}  // namespace Reference::Detail
