// Rounding of an exact binary value to a binary format, to nearest with ties to even.
#pragma once

#include <gmpxx.h>

#include <cstdint>

namespace trelvin::reference::detail {

// Finite values of a format are s × 2^q with s < 2^Precision, q ≥ MinExponent and
// s × 2^q < 2^Limit; a smallest q gives gradual underflow.
struct TBinaryFormat {
  int Precision;
  long MinExponent;
  long Limit;
};

inline constexpr TBinaryFormat ExtendedFormat{64, -16445, 16384};
inline constexpr TBinaryFormat DoubleFormat{53, -1074, 1024};
inline constexpr TBinaryFormat IntegerFormat{64, 0, 64};

// Significand × 2^Exponent: Significand is 0 for a zero, and has its top bit at
// Precision − 1 unless Exponent is MinExponent.
struct TRoundedBits {
  bool Overflow;
  std::uint64_t Significand;
  long Exponent;
};

// Rounds (n + δ) × 2^e, where n ≥ 0 and 0 < δ < 1 exactly when sticky is set.
// With sticky set, n must have at least Precision + 2 bits. Overwrites n.
TRoundedBits RoundToFormat(const TBinaryFormat& format, mpz_class& n, long e, bool sticky);

// 64-bit values in and out of GMP, whatever the width of its unsigned long.
// ToUint64 needs 0 <= value < 2^64.
void AssignUint64(mpz_class& target, std::uint64_t value);
void MultiplyByUint64(mpz_class& target, std::uint64_t value);
std::uint64_t ToUint64(const mpz_class& value);

}  // namespace trelvin::reference::detail
