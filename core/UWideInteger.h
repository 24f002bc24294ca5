// Unsigned integers of 128 bits, on which the software extended format widens its
// significands for exact sums, products, quotients and roots.
//
// The operations that carry or borrow across the two words come in two forms with
// one contract: `halves` on 64-bit words, which every compiler has, and `native` on
// the compiler's unsigned __int128 where there is one. `wide` names the form the
// format computes in: the native one where it exists. The tests hold both forms to
// the same results.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

namespace trelvin::soft {

struct TWide {
  std::uint64_t Hi = 0, Lo = 0;

  friend constexpr bool operator==(TWide, TWide) = default;
};

constexpr bool IsZero(TWide w) { return (w.Hi | w.Lo) == 0; }
constexpr bool IsLess(TWide a, TWide b) { return a.Hi < b.Hi || (a.Hi == b.Hi && a.Lo < b.Lo); }
// 128 for zero.
constexpr int LeadingZeros(TWide w) { return w.Hi != 0 ? std::countl_zero(w.Hi) : 64 + std::countl_zero(w.Lo); }

// w >> n with every bit shifted out ORed into bit 0, so that rounding still sees
// that something was lost.
constexpr TWide ShiftRightSticky(TWide w, int n) {
  assert(n >= 0);
  if (n == 0) return w;
  if (n >= 128) return {0, IsZero(w) ? 0u : 1u};
  TWide r;
  std::uint64_t lost;
  if (n >= 64) {
    r = {0, n == 64 ? w.Hi : w.Hi >> (n - 64)};
    lost = w.Lo | (n == 64 ? 0 : w.Hi << (128 - n));
  } else {
    r = {w.Hi >> n, w.Lo >> n | w.Hi << (64 - n)};
    lost = w.Lo << (64 - n);
  }
  r.Lo |= lost != 0 ? 1 : 0;
  return r;
}

// The contracts of both forms.
//   Add(a, b)              needs no carry out: a + b < 2^128.
//   Subtract(a, b)         needs b <= a.
//   ShiftLeft(w, n)        needs 0 <= n < 128; the bits shifted out are lost.
//   Multiply(a, b)         the whole product.
//   Divide(n, d, rest)     n / d, and its remainder in rest. Needs d >= 2^63 and
//                          n.Hi < d, so that the quotient fits 64 bits.
namespace halves {

constexpr TWide Add(TWide a, TWide b) {
  const std::uint64_t lo = a.Lo + b.Lo;
  const TWide sum{a.Hi + b.Hi + (lo < a.Lo ? 1 : 0), lo};
  assert(!IsLess(sum, a));
  return sum;
}

constexpr TWide Subtract(TWide a, TWide b) {
  assert(!IsLess(a, b));
  return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1 : 0), a.Lo - b.Lo};
}

constexpr TWide ShiftLeft(TWide w, int n) {
  assert(n >= 0 && n < 128);
  if (n == 0) return w;
  if (n >= 64) return {w.Lo << (n - 64), 0};
  return {w.Hi << n | w.Lo >> (64 - n), w.Lo << n};
}

constexpr TWide Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFF, b1 = b >> 32, b0 = b & 0xFFFFFFFF;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: at most three 32-bit terms, which cannot overflow 64 bits.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFF)};
}

// Schoolbook division by 32-bit digits; the divisor is already normalised, so each
// estimated quotient digit is at most two too large.
constexpr std::uint64_t Divide(TWide n, std::uint64_t d, std::uint64_t& remainder) {
  assert(d >> 63 != 0 && n.Hi < d);
  const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
  const std::uint64_t n1 = n.Lo >> 32, n0 = n.Lo & 0xFFFFFFFF;
  const auto digit = [&](std::uint64_t top, std::uint64_t next) {  // (top·2^32 + next) / d, top < d
    std::uint64_t q = top / d1, r = top - q * d1;
    while (q > 0xFFFFFFFF || q * d0 > (r << 32 | next)) {
      --q;
      r += d1;
      if (r > 0xFFFFFFFF) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(n.Hi, n1);
  const std::uint64_t middle = (n.Hi << 32 | n1) - q1 * d;  // exact modulo 2^64: it is below d
  const std::uint64_t q0 = digit(middle, n0);
  remainder = (middle << 32 | n0) - q0 * d;
  return q1 << 32 | q0;
}

}  // namespace halves

#if defined(__SIZEOF_INT128__)

namespace native {

__extension__ typedef unsigned __int128 TNative;  // a GNU type, which -Wpedantic would warn of

constexpr TNative ToNative(TWide w) { return TNative{w.Hi} << 64 | w.Lo; }
constexpr TWide FromNative(TNative n) { return {static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n)}; }

constexpr TWide Add(TWide a, TWide b) {
  const TNative sum = ToNative(a) + ToNative(b);
  assert(sum >= ToNative(a));
  return FromNative(sum);
}

constexpr TWide Subtract(TWide a, TWide b) {
  assert(!IsLess(a, b));
  return FromNative(ToNative(a) - ToNative(b));
}

constexpr TWide ShiftLeft(TWide w, int n) {
  assert(n >= 0 && n < 128);
  return FromNative(ToNative(w) << n);
}

constexpr TWide Multiply(std::uint64_t a, std::uint64_t b) { return FromNative(TNative{a} * b); }

constexpr std::uint64_t Divide(TWide n, std::uint64_t d, std::uint64_t& remainder) {
  assert(d >> 63 != 0 && n.Hi < d);
  const TNative wide = ToNative(n);
  const std::uint64_t q = static_cast<std::uint64_t>(wide / d);
  remainder = static_cast<std::uint64_t>(wide - TNative{q} * d);
  return q;
}

}  // namespace native

namespace wide = native;

#else

namespace wide = halves;

#endif

}  // namespace trelvin::soft
