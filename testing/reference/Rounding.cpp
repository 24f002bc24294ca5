#include "Rounding.h"

#include <algorithm>
#include <cassert>

namespace trelvin::reference::detail {

// GMP's unsigned long is a word of the machine: 64 bits holds a significand, 32
// bits does not, and the integer goes in and out as one 64-bit word instead.
void AssignUint64(mpz_class& target, std::uint64_t value) {
  if constexpr (sizeof(unsigned long) >= sizeof value)
    mpz_set_ui(target.get_mpz_t(), static_cast<unsigned long>(value));
  else
    mpz_import(target.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
}

std::uint64_t ToUint64(const mpz_class& value) {
  if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
    return static_cast<std::uint64_t>(mpz_get_ui(value.get_mpz_t()));
  } else {
    assert(mpz_sizeinbase(value.get_mpz_t(), 2) <= 64);
    std::uint64_t word = 0;
    mpz_export(&word, nullptr, 1, sizeof word, 0, 0, value.get_mpz_t());
    return word;
  }
}

TRoundedBits RoundToFormat(const TBinaryFormat& format, mpz_class& n, long e, bool sticky) {
  if (sgn(n) == 0) return {false, 0, format.MinExponent};
  const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
  long q = std::max(e + bits - format.Precision, format.MinExponent);
  if (q > e) {
    const long shift = q - e;
    bool up = false;
    if (shift <= bits) {
      // The bit just below the kept ones is the half; anything under it breaks a tie.
      const bool half = mpz_tstbit(n.get_mpz_t(), shift - 1) != 0;
      const bool below = sticky || static_cast<long>(mpz_scan1(n.get_mpz_t(), 0)) < shift - 1;
      mpz_fdiv_q_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
      up = half && (below || mpz_odd_p(n.get_mpz_t()));
    } else {
      n = 0;  // the whole value lies below half a unit
    }
    if (up) n += 1;
  } else {
    mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(e - q));
  }
  if (sgn(n) == 0) return {false, 0, format.MinExponent};
  long width = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
  if (width > format.Precision) {  // the carry made it 2^Precision
    mpz_fdiv_q_2exp(n.get_mpz_t(), n.get_mpz_t(), 1);
    ++q;
    --width;
  }
  if (width + q > format.Limit) return {true, 0, 0};
  return {false, ToUint64(n), q};
}

}  // namespace trelvin::reference::detail
