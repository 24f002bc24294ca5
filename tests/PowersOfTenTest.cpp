#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "UPowersOfTen.h"

namespace trelvin {
namespace {

// The exact value of an extended number as a rational.
mpq_class ExactValue(long double x) {
  int exponent;
  const long double fraction = std::frexp(x, &exponent);  // exact: x = fraction * 2^exponent
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  mpz_class value(static_cast<unsigned long>(significand));
  mpq_class q(value);
  const int shift = exponent - 64;
  if (shift >= 0) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 2, static_cast<unsigned long>(shift));
    q *= scale;
  } else {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 2, static_cast<unsigned long>(-shift));
    q /= scale;
  }
  return q;
}

// The entry is the extended value nearest to 10^n: no neighbour is nearer, and
// a tie would go to the even significand.
void ExpectNearestToPowerOfTen(long double entry, unsigned n) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
  const mpq_class target(power);
  const mpq_class error = abs(ExactValue(entry) - target);
  const long double below = std::nextafter(entry, 0.0L);
  const long double above = std::nextafter(entry, INFINITY);
  EXPECT_LT(error, abs(ExactValue(below) - target)) << "10^" << n;
  EXPECT_LE(error, abs(ExactValue(above) - target)) << "10^" << n;
  if (n <= 27) {
    EXPECT_EQ(error, 0) << "10^" << n << " is exact in 64 bits";
  }
}

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
  for (unsigned a = 0; a < 32; ++a) ExpectNearestToPowerOfTen(PowersOfTenUnits[a].Raw(), a);
  for (unsigned b = 0; b < 16; ++b) ExpectNearestToPowerOfTen(PowersOfTenThirtyTwos[b].Raw(), 32 * b);
  for (unsigned c = 0; c < 10; ++c) ExpectNearestToPowerOfTen(PowersOfTenFiveTwelves[c].Raw(), 512 * c);
}

}  // namespace
}  // namespace trelvin
