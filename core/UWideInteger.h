// Unsigned integers of 128 bits, on which the software extended format widens its
// significands for exact sums, products, quotients and roots.
//
// The operations that carry or borrow across the two words come in forms with one
// contract: `halves` on 64-bit words, which every compiler has, and `native` on the
// compiler's unsigned __int128 where there is one, whose division is a call to a
// general 128-by-128 routine. The division has one more, `reciprocal`, by an
// approximate reciprocal of the divisor and a couple of products, on the other
// operations of `native` or, without a 128-bit integer, of `halves`. `wide` names
// the form the format computes in (chosen at its end). The halves' division is the
// one the tests hold every other to; they hold every form to the same results.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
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

#endif

// n / d by the reciprocal v = floor((2^128 − 1) / d) − 2^64 of the normalised
// divisor: v is refined from an 11-bit table estimate by Newton steps in integer
// arithmetic, and the quotient then comes from the product v × n.Hi, at most two
// corrections away (Moller and Granlund, "Improved division by invariant integers").
namespace reciprocal {

#if defined(__SIZEOF_INT128__)
using native::Add;
using native::Multiply;
using native::ShiftLeft;
using native::Subtract;
#else
using halves::Add;
using halves::Multiply;
using halves::ShiftLeft;
using halves::Subtract;
#endif

// floor((2^19 − 3·2^8) / t) for the top nine bits t of the divisor, 256 to 511.
inline constexpr std::array<std::uint16_t, 256> Estimates = [] {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t t = 256; t < 512; ++t)
    table[t - 256] = static_cast<std::uint16_t>(((1u << 19) - 3 * (1u << 8)) / t);
  return table;
}();

// Needs d >= 2^63.
constexpr std::uint64_t Reciprocal(std::uint64_t d) {
  assert(d >> 63 != 0);
  const std::uint64_t d40 = (d >> 24) + 1, d63 = (d >> 1) + (d & 1);
  const std::uint64_t v0 = Estimates[(d >> 55) - 256];
  const std::uint64_t v1 = (v0 << 11) - (v0 * v0 * d40 >> 40) - 1;                           // about 22 bits
  const std::uint64_t v2 = (v1 << 13) + (v1 * ((std::uint64_t{1} << 60) - v1 * d40) >> 47);  // about 35
  // The error of v2 against 2^96 / d, exact modulo 2^64, where it fits.
  const std::uint64_t e = ((v2 >> 1) & (0 - (d & 1))) - v2 * d63;
  const std::uint64_t v3 = (v2 << 31) + (Multiply(v2, e).Hi >> 1);  // all but at most one unit
  // v3 − floor((v3 + 2^64 + 1) · d / 2^64), modulo 2^64: the last unit.
  const TWide product = Add(Multiply(v3, d), {0, d});  // (v3 + 1) · d, below 2^128
  return v3 - product.Hi - d;
}

// The quotient of (u1, u0) by d with its reciprocal v: the estimate from
// v·u1 + (u1 + 1)·2^64 + u0 is one too large or one too small at worst.
constexpr std::uint64_t DivideWith(TWide n, std::uint64_t d, std::uint64_t v, std::uint64_t& remainder) {
  const TWide p = Multiply(v, n.Hi);
  const std::uint64_t low = p.Lo + n.Lo;
  std::uint64_t q = p.Hi + n.Hi + 1 + (low < p.Lo ? 1 : 0);
  std::uint64_t r = n.Lo - q * d;
  // One too large, and r wrapped below zero, about two times in three: without a
  // branch, which would guess wrong a third of the time.
  const std::uint64_t over = 0 - static_cast<std::uint64_t>(r > low);
  q += over;
  r += d & over;
  if (r >= d) {  // one too small, which is rare
    ++q;
    r -= d;
  }
  remainder = r;
  return q;
}

constexpr std::uint64_t Divide(TWide n, std::uint64_t d, std::uint64_t& remainder) {
  assert(d >> 63 != 0 && n.Hi < d);
  return DivideWith(n, d, Reciprocal(d), remainder);
}

}  // namespace reciprocal

// The fastest division measured: on x86-64 the compiler's (its routine ends in
// divq, and an inline divq saved no test time), elsewhere the reciprocal (under
// qemu 1.8 and 3.2 times as fast as the compiler's on aarch64 and s390x, and 10
// times as fast as the halves' on armhf).
#if defined(__SIZEOF_INT128__) && defined(__x86_64__)
namespace wide = native;
#else
namespace wide = reciprocal;
#endif

// floor(√n), and n minus its square in remainder. Needs n.Hi >= 2^62, so that the
// root lies in [2^63, 2^64).
//
// A double seed s from the top half lies within 2^13 of √n. The residual n − s²,
// exact and below 2^78 in magnitude, gives the Newton step √n − s = (n − s²) / (√n + s)
// in doubles to within 2^-36; lowered by 2^-34, its floor added to s is the root or
// one less, and the rest after the candidate's square says which.
//
// Every conversion is between doubles and signed integers, which take one
// instruction and no branch.
inline std::uint64_t SquareRootFloor(TWide n, TWide& remainder) {
  assert(n.Hi >> 62 != 0);
  constexpr double Largest = 0x1p64 - 0x1p11;  // the largest double below 2^64
  const double seed = std::sqrt(static_cast<double>(static_cast<std::int64_t>(n.Hi >> 2))) * 0x1p33;
  const double inverse = 0x1p15 / seed;  // the step (n − s²) / 2s is the residual below times 2^15 / s
  // The seed is at least 2^63, an integer, and seed − 2^63 is exact and fits.
  const double top = seed < Largest ? seed : Largest;
  const std::uint64_t s =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(top - 0x1p63)) + (std::uint64_t{1} << 63);
  const TWide square = wide::Multiply(s, s);
  // n − s² modulo 2^128, then its floor over 2^16 as a signed 64-bit number.
  const std::uint64_t low = n.Lo - square.Lo, high = n.Hi - square.Hi - (n.Lo < square.Lo ? 1 : 0);
  const auto residual = static_cast<std::int64_t>(high << 48 | low >> 16);
  // The step lies within ±2^13; offset by 2^14 it is positive, and truncation is
  // its floor.
  constexpr double Offset = 0x1p14 - 0x1p-34;
  const double step = static_cast<double>(residual) * inverse;
  std::uint64_t r = s + (static_cast<std::uint64_t>(static_cast<std::int64_t>(step + Offset)) - (1u << 14));
  TWide rest = wide::Subtract(n, wide::Multiply(r, r));
  const TWide twice{r >> 63, r << 1};
  if (IsLess(twice, rest)) {  // n >= r² + 2r + 1 = (r + 1)²
    rest = wide::Subtract(rest, {twice.Hi, twice.Lo | 1});
    ++r;
  }
  remainder = rest;
  return r;
}

}  // namespace trelvin::soft
