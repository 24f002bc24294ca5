/*
 * Rounds an exact integer times a power of two to a given format, working in place on the caller's
 * GMP integer. The unit of the last kept bit is chosen first, then the bits under it are dropped
 * or zeros are added, and a carry and the upper limit are dealt with last. The helpers move 64-bit
 * values in and out of GMP.
 */
#include "verify/model/Rounding.h"

#include <algorithm>
#include <climits>

namespace trelvin::reference::detail {

// GMP's unsigned long is the machine's: where it has 32 bits, a 64-bit value
// passes in two halves.
constexpr bool LongHoldsUint64 = sizeof(unsigned long) * CHAR_BIT >= 64;

void AssignUint64(mpz_class& target, std::uint64_t value) {
  if constexpr (LongHoldsUint64) {
    mpz_set_ui(target.get_mpz_t(), static_cast<unsigned long>(value));
  } else {
    mpz_set_ui(target.get_mpz_t(), static_cast<unsigned long>(value >> 32));
    mpz_mul_2exp(target.get_mpz_t(), target.get_mpz_t(), 32);
    mpz_add_ui(target.get_mpz_t(), target.get_mpz_t(), static_cast<unsigned long>(value & 0xFFFFFFFF));
  }
}

void MultiplyByUint64(mpz_class& target, std::uint64_t value) {
  if constexpr (LongHoldsUint64) {
    mpz_mul_ui(target.get_mpz_t(), target.get_mpz_t(), static_cast<unsigned long>(value));
  } else {
    thread_local mpz_class factor;
    AssignUint64(factor, value);
    target *= factor;
  }
}

std::uint64_t ToUint64(const mpz_class& value) {
  if constexpr (LongHoldsUint64) {
    return static_cast<std::uint64_t>(mpz_get_ui(value.get_mpz_t()));
  } else {
    thread_local mpz_class high;
    mpz_fdiv_q_2exp(high.get_mpz_t(), value.get_mpz_t(), 32);
    return static_cast<std::uint64_t>(mpz_get_ui(high.get_mpz_t())) << 32 |
           (static_cast<std::uint64_t>(mpz_get_ui(value.get_mpz_t())) & 0xFFFFFFFF);
  }
}

TRoundedBits RoundToFormat(const TBinaryFormat& format, mpz_class& n, long e, bool sticky) {
  if (sgn(n) == 0) return {false, 0, format.MinExponent};
  const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
  // The result's unit is 2^q. For doubles, n = 2^53 + 1 with e = 0 has 54 bits, so q = 1; the lost
  // bit is a tie and the kept 2^52 is even, so it stays, while 2^53 + 3 goes up to 2^52 + 2.
  long q = std::max(e + bits - format.Precision, format.MinExponent);
  if (q > e) {
    const long shift = q - e;
    bool up = false;
    if (shift <= bits) {
      // The bit just below the kept ones is the half; anything under it breaks a tie.
      const bool half = mpz_tstbit(n.get_mpz_t(), shift - 1) != 0;
      // This must be read before the shift discards the low bits, and the parity after it, when
      // bit 0 is the last kept one.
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
  // Tested after rounding, so a value just under 2^Limit that rounds up to it overflows as well.
  if (width + q > format.Limit) return {true, 0, 0};
  return {false, ToUint64(n), q};
}

}  // namespace trelvin::reference::detail
