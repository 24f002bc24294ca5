#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "core/UPowersOfTen.h"

namespace trelvin {
namespace {

// The exact value of a normal extended number as a rational.
mpq_class ExactValue(const TExtendedBits& x) {
  // The significand in two halves: GMP's unsigned long may have 32 bits.
  mpz_class significand(static_cast<unsigned long>(x.Significand >> 32));
  significand <<= 32;
  significand += static_cast<unsigned long>(x.Significand & 0xFFFFFFFF);
  mpq_class q(significand);
  const int shift = x.BinaryExponent() - 63;
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 2, static_cast<unsigned long>(shift < 0 ? -shift : shift));
  if (shift >= 0)
    q *= scale;
  else
    q /= scale;
  return q;
}

// The normal neighbours of a normal value above zero, one unit in the last place away.
TExtendedBits Below(TExtendedBits x) {
  if (x.Significand == TExtendedBits::IntegerBit)
    return {false, static_cast<std::uint16_t>(x.BiasedExponent - 1), ~0ull};
  --x.Significand;
  return x;
}
TExtendedBits Above(TExtendedBits x) {
  if (x.Significand == ~0ull)
    return {false, static_cast<std::uint16_t>(x.BiasedExponent + 1), TExtendedBits::IntegerBit};
  ++x.Significand;
  return x;
}

// The entry is the extended value nearest to 10^n: no neighbour is nearer, and
// a tie would go to the even significand.
void ExpectNearestToPowerOfTen(TExtended entry, unsigned n) {
  const TExtendedBits bits = entry.Bits();
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
  const mpq_class target(power);
  const mpq_class error = abs(ExactValue(bits) - target);
  EXPECT_LT(error, abs(ExactValue(Below(bits)) - target)) << "10^" << n;
  EXPECT_LE(error, abs(ExactValue(Above(bits)) - target)) << "10^" << n;
  if (n <= 27) {
    EXPECT_EQ(error, 0) << "10^" << n << " is exact in 64 bits";
  }
}

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
  for (unsigned a = 0; a < 32; ++a) ExpectNearestToPowerOfTen(PowersOfTenUnits[a], a);
  for (unsigned b = 0; b < 16; ++b) ExpectNearestToPowerOfTen(PowersOfTenThirtyTwos[b], 32 * b);
  for (unsigned c = 0; c < 10; ++c) ExpectNearestToPowerOfTen(PowersOfTenFiveTwelves[c], 512 * c);
}

}  // namespace
}  // namespace trelvin
