#include "USoftExtended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace trelvin::soft {
namespace {

constexpr int Bias = TExtendedBits::ExponentBias;
constexpr std::uint16_t MaxExponent = TExtendedBits::MaxExponent;
constexpr std::uint64_t IntegerBit = TExtendedBits::IntegerBit;
constexpr std::uint64_t QuietBit = IntegerBit >> 1;
constexpr int MinNormalExponent = 1 - Bias;

constexpr std::uint64_t DoubleDefaultNaN = 0xFFF8000000000000;

// ---- 128-bit unsigned integers ----------------------------------------------

struct TWide {
  std::uint64_t Hi = 0, Lo = 0;
};

bool IsZero(TWide w) { return (w.Hi | w.Lo) == 0; }

// Needs no carry out: a + b < 2^128.
TWide AddWide(TWide a, TWide b);
// Needs b <= a.
TWide SubtractWide(TWide a, TWide b);
// Needs 0 <= n < 128.
TWide ShiftLeft(TWide w, int n);
TWide MultiplyWide(std::uint64_t a, std::uint64_t b);
// n / d and its remainder. Needs d >= 2^63 and n.Hi < d, so that the quotient fits.
std::uint64_t DivideWide(TWide n, std::uint64_t d, std::uint64_t& remainder);

// With 128-bit integers where the compiler has them; in 64-bit halves otherwise, or
// when TRELVIN_SOFT_EXTENDED_HALVES asks for them.
#if defined(__SIZEOF_INT128__) && !defined(TRELVIN_SOFT_EXTENDED_HALVES)

__extension__ typedef unsigned __int128 TNative;  // a GNU type, which -Wpedantic would warn of

TNative ToNative(TWide w) { return TNative{w.Hi} << 64 | w.Lo; }
TWide FromNative(TNative n) { return {static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n)}; }

TWide AddWide(TWide a, TWide b) { return FromNative(ToNative(a) + ToNative(b)); }
TWide SubtractWide(TWide a, TWide b) { return FromNative(ToNative(a) - ToNative(b)); }
TWide ShiftLeft(TWide w, int n) { return FromNative(ToNative(w) << n); }
TWide MultiplyWide(std::uint64_t a, std::uint64_t b) { return FromNative(TNative{a} * b); }

std::uint64_t DivideWide(TWide n, std::uint64_t d, std::uint64_t& remainder) {
  const TNative wide = ToNative(n);
  const std::uint64_t q = static_cast<std::uint64_t>(wide / d);
  remainder = static_cast<std::uint64_t>(wide - TNative{q} * d);
  return q;
}

#else

TWide AddWide(TWide a, TWide b) {
  const std::uint64_t lo = a.Lo + b.Lo;
  return {a.Hi + b.Hi + (lo < a.Lo ? 1 : 0), lo};
}

TWide SubtractWide(TWide a, TWide b) { return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1 : 0), a.Lo - b.Lo}; }

TWide ShiftLeft(TWide w, int n) {
  if (n == 0) return w;
  if (n >= 64) return {w.Lo << (n - 64), 0};
  return {w.Hi << n | w.Lo >> (64 - n), w.Lo << n};
}

TWide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFF, b1 = b >> 32, b0 = b & 0xFFFFFFFF;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: at most three 32-bit terms, which cannot overflow 64 bits.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFF)};
}

// Schoolbook division by 32-bit digits; the divisor is already normalised, so each
// estimated quotient digit is at most two too large.
std::uint64_t DivideWide(TWide n, std::uint64_t d, std::uint64_t& remainder) {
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

#endif

int LeadingZeros(TWide w) { return w.Hi != 0 ? std::countl_zero(w.Hi) : 64 + std::countl_zero(w.Lo); }

// w >> n with every bit shifted out ORed into bit 0, so that rounding still sees
// that something was lost.
TWide ShiftRightSticky(TWide w, int n) {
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

// m / 2^n rounded to nearest, ties to even. Needs n >= 1.
std::uint64_t RoundShiftRight(std::uint64_t m, int n) {
  if (n > 64) return 0;
  if (n == 64) return m > IntegerBit ? 1 : 0;
  const std::uint64_t q = m >> n, rest = m & ((std::uint64_t{1} << n) - 1), half = std::uint64_t{1} << (n - 1);
  return rest > half || (rest == half && (q & 1) != 0) ? q + 1 : q;
}

// floor(√n) and n minus its square. Needs n.Hi >= 2^62, so that the root lies in
// [2^63, 2^64).
std::uint64_t SquareRootWide(TWide n, TWide& remainder) {
  // A seed from the top half, raised past the root r by more than its error (about
  // 2^12) and by less than 2^32. One Newton step from above then gives r or r + 1:
  // it never falls below r, and it lands within (s − √n)² / 2s < 1 of √n.
  constexpr double Largest = 18446744073709549568.0;  // the largest double below 2^64
  const double seed = std::sqrt(static_cast<double>(n.Hi)) * 4294967296.0 + 65536.0;
  std::uint64_t s = seed >= Largest ? ~std::uint64_t{0} : static_cast<std::uint64_t>(seed);
  // When n / s does not fit 64 bits it exceeds s, and s is already the root.
  if (n.Hi < s) {
    std::uint64_t unused;
    const std::uint64_t q = DivideWide(n, s, unused);
    s = (s >> 1) + (q >> 1) + (s & q & 1);
  }
  const TWide square = MultiplyWide(s, s);
  if (square.Hi > n.Hi || (square.Hi == n.Hi && square.Lo > n.Lo)) {
    --s;
    remainder = SubtractWide(n, MultiplyWide(s, s));
  } else {
    remainder = SubtractWide(n, square);
  }
  return s;
}

// ---- Operands -----------------------------------------------------------------

enum class TKind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// A finite value is Significand × 2^(Exponent − 63) with bit 63 of Significand set;
// a NaN keeps its significand as it was.
struct TOperand {
  TKind Kind = TKind::Zero;
  bool Negative = false;
  int Exponent = 0;
  std::uint64_t Significand = 0;
};

TOperand Unpack(TExtendedBits x) {
  TOperand u{TKind::Finite, x.Negative, x.BiasedExponent - Bias, x.Significand};
  const bool integerBit = (x.Significand & IntegerBit) != 0;
  if (x.BiasedExponent == MaxExponent) {
    if (!integerBit)
      u.Kind = TKind::Unsupported;
    else if (x.Significand == IntegerBit)
      u.Kind = TKind::Infinity;
    else
      u.Kind = (x.Significand & QuietBit) != 0 ? TKind::QuietNaN : TKind::SignalingNaN;
  } else if (x.BiasedExponent == 0) {
    if (x.Significand == 0) {
      u.Kind = TKind::Zero;
    } else {  // a denormal, or a pseudo-denormal with the same scale
      const int shift = std::countl_zero(x.Significand);
      u.Exponent = MinNormalExponent - shift;
      u.Significand = x.Significand << shift;
    }
  } else if (!integerBit) {
    u.Kind = TKind::Unsupported;
  }
  return u;
}

bool IsNaN(const TOperand& u) { return u.Kind == TKind::QuietNaN || u.Kind == TKind::SignalingNaN; }
bool IsNaNOrUnsupported(const TOperand& u) { return IsNaN(u) || u.Kind == TKind::Unsupported; }

TSoftResult Pack(bool negative, std::uint16_t exponent, std::uint64_t significand, std::uint8_t flags = 0) {
  return {{negative, exponent, significand}, flags};
}
TSoftResult Invalid() { return {DefaultNaN, FlagInvalid}; }
TSoftResult Infinity(bool negative, std::uint8_t flags = 0) { return Pack(negative, MaxExponent, IntegerBit, flags); }
TSoftResult Zero(bool negative) { return Pack(negative, 0, 0); }

// The result of an operation on a NaN or an unsupported operand. Needs a to be one.
TSoftResult PropagateNaN(const TOperand& a) {
  if (a.Kind == TKind::Unsupported) return Invalid();
  return Pack(a.Negative, MaxExponent, a.Significand | QuietBit, a.Kind == TKind::SignalingNaN ? FlagInvalid : 0);
}

// The same for two operands. Needs one of them to be a NaN or unsupported.
TSoftResult PropagateNaN(const TOperand& a, const TOperand& b) {
  if (a.Kind == TKind::Unsupported || b.Kind == TKind::Unsupported) return Invalid();
  const std::uint8_t flags = a.Kind == TKind::SignalingNaN || b.Kind == TKind::SignalingNaN ? FlagInvalid : 0;
  const TOperand* winner = &a;
  if (!IsNaN(a))
    winner = &b;
  else if (IsNaN(b) && (b.Significand > a.Significand || (b.Significand == a.Significand && a.Negative)))
    winner = &b;
  return Pack(winner->Negative, MaxExponent, winner->Significand | QuietBit, flags);
}

// ---- Rounding -------------------------------------------------------------------

// Rounds ±m × 2^(exponent − 127) once to the format: gradual underflow below the
// normal range, infinity and the overflow flag above it. Needs bit 127 of m set.
TSoftResult RoundToExtended(bool negative, int exponent, TWide m) {
  int biased = exponent + Bias;
  if (biased < 1) {
    m = ShiftRightSticky(m, 1 - biased);
    biased = 0;
  }
  std::uint64_t significand = m.Hi;
  if (m.Lo > IntegerBit || (m.Lo == IntegerBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = IntegerBit;
      ++biased;
    }
  }
  if (biased == 0 && (significand & IntegerBit) != 0) biased = 1;  // a denormal rounded up to the normal range
  if (biased >= MaxExponent) return Infinity(negative, FlagOverflow);
  return Pack(negative, static_cast<std::uint16_t>(biased), significand);
}

// A finite operand in the canonical encoding: denormals stay, pseudo-denormals move
// to exponent field 1.
TSoftResult Canonical(const TOperand& u) { return RoundToExtended(u.Negative, u.Exponent, {u.Significand, 0}); }

// ---- The operations -------------------------------------------------------------

TSoftResult AddSigned(TExtendedBits a, TExtendedBits b, bool negateB) {
  TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  y.Negative = y.Negative != negateB;
  if (x.Kind == TKind::Infinity)
    return y.Kind == TKind::Infinity && x.Negative != y.Negative ? Invalid() : Infinity(x.Negative);
  if (y.Kind == TKind::Infinity) return Infinity(y.Negative);
  if (x.Kind == TKind::Zero && y.Kind == TKind::Zero) return Zero(x.Negative && y.Negative);
  if (y.Kind == TKind::Zero) return Canonical(x);
  if (x.Kind == TKind::Zero) return Canonical(y);

  if (y.Exponent > x.Exponent || (y.Exponent == x.Exponent && y.Significand > x.Significand)) std::swap(x, y);
  // Two bits of headroom above the larger significand take the carry; 62 below keep
  // a smaller one exact unless it lies entirely beneath the rounding position.
  const TWide large{x.Significand >> 2, x.Significand << 62};
  const TWide small = ShiftRightSticky({y.Significand >> 2, y.Significand << 62}, x.Exponent - y.Exponent);
  const TWide sum = x.Negative == y.Negative ? AddWide(large, small) : SubtractWide(large, small);
  if (IsZero(sum)) return Zero(false);  // an exact cancellation is +0 when rounding to nearest
  const int shift = LeadingZeros(sum);
  return RoundToExtended(x.Negative, x.Exponent + 2 - shift, ShiftLeft(sum, shift));
}

// Orders the magnitudes of two operands that are neither NaN nor unsupported.
TSoftOrder CompareMagnitudes(const TOperand& a, const TOperand& b) {
  const auto rank = [](const TOperand& u) { return u.Kind == TKind::Zero ? 0 : u.Kind == TKind::Finite ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? TSoftOrder::Less : TSoftOrder::Greater;
  if (rank(a) != 1 || (a.Exponent == b.Exponent && a.Significand == b.Significand)) return TSoftOrder::Equal;
  const bool less = a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand);
  return less ? TSoftOrder::Less : TSoftOrder::Greater;
}

TSoftComparison CompareWith(TExtendedBits a, TExtendedBits b, bool quietNaNsInvalid) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) {
    const auto flags = [&](const TOperand& u) {
      return u.Kind == TKind::Unsupported || u.Kind == TKind::SignalingNaN ||
             (quietNaNsInvalid && u.Kind == TKind::QuietNaN);
    };
    return {TSoftOrder::Unordered, flags(x) || flags(y) ? FlagInvalid : std::uint8_t{0}};
  }
  const bool xZero = x.Kind == TKind::Zero, yZero = y.Kind == TKind::Zero;
  if (xZero && yZero) return {TSoftOrder::Equal};
  if (x.Negative != y.Negative) {
    // Not both zero: the negative one is less, a zero facing a nonzero value included.
    return {x.Negative ? TSoftOrder::Less : TSoftOrder::Greater};
  }
  const TSoftOrder magnitude = CompareMagnitudes(x, y);
  if (!x.Negative || magnitude == TSoftOrder::Equal) return {magnitude};
  return {magnitude == TSoftOrder::Less ? TSoftOrder::Greater : TSoftOrder::Less};
}

}  // namespace

TSoftResult Add(TExtendedBits a, TExtendedBits b) { return AddSigned(a, b, false); }
TSoftResult Subtract(TExtendedBits a, TExtendedBits b) { return AddSigned(a, b, true); }

TSoftResult Multiply(TExtendedBits a, TExtendedBits b) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity || y.Kind == TKind::Infinity)
    return x.Kind == TKind::Zero || y.Kind == TKind::Zero ? Invalid() : Infinity(negative);
  if (x.Kind == TKind::Zero || y.Kind == TKind::Zero) return Zero(negative);
  // The product of two normalised significands lies in [2^126, 2^128).
  const TWide product = MultiplyWide(x.Significand, y.Significand);
  if ((product.Hi & IntegerBit) != 0) return RoundToExtended(negative, x.Exponent + y.Exponent + 1, product);
  return RoundToExtended(negative, x.Exponent + y.Exponent, ShiftLeft(product, 1));
}

TSoftResult Divide(TExtendedBits a, TExtendedBits b) {
  const TOperand x = Unpack(a), y = Unpack(b);
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) return PropagateNaN(x, y);
  const bool negative = x.Negative != y.Negative;
  if (x.Kind == TKind::Infinity) return y.Kind == TKind::Infinity ? Invalid() : Infinity(negative);
  if (y.Kind == TKind::Infinity) return Zero(negative);
  if (y.Kind == TKind::Zero) return x.Kind == TKind::Zero ? Invalid() : Infinity(negative, FlagZeroDivide);
  if (x.Kind == TKind::Zero) return Zero(negative);
  // The dividend goes as high as the quotient still fits 64 bits: from 2^63 up.
  const bool halve = x.Significand >= y.Significand;
  const TWide dividend = halve ? TWide{x.Significand >> 1, x.Significand << 63} : TWide{x.Significand, 0};
  std::uint64_t remainder;
  const std::uint64_t quotient = DivideWide(dividend, y.Significand, remainder);
  // The half bit is whether twice the remainder reaches the divisor; anything left
  // over below it is sticky.
  const bool half = remainder >= y.Significand - remainder;
  const std::uint64_t below = half ? remainder - (y.Significand - remainder) : remainder;
  const TWide m{quotient, (half ? IntegerBit : 0) | (below != 0 ? 1u : 0u)};
  return RoundToExtended(negative, x.Exponent - y.Exponent - (halve ? 0 : 1), m);
}

TSoftResult SquareRoot(TExtendedBits x) {
  const TOperand u = Unpack(x);
  if (IsNaNOrUnsupported(u)) return PropagateNaN(u);
  if (u.Kind == TKind::Zero) return Zero(u.Negative);
  if (u.Negative) return Invalid();
  if (u.Kind == TKind::Infinity) return Infinity(false);
  // x = n × 2^(2k) with n the significand moved up 63 or 64 places, so that the
  // root of n has 64 bits. A root is never exactly halfway between two integers.
  const bool odd = (u.Exponent & 1) != 0;
  const TWide n = odd ? TWide{u.Significand, 0} : TWide{u.Significand >> 1, u.Significand << 63};
  const int halfExponent = (u.Exponent - (odd ? 127 : 126)) / 2;
  TWide remainder;
  const std::uint64_t root = SquareRootWide(n, remainder);
  const bool aboveHalf = remainder.Hi != 0 || remainder.Lo > root;  // n > root² + root, so √n > root + ½
  const TWide m{root, (aboveHalf ? IntegerBit : 0) | (IsZero(remainder) ? 0u : 1u)};
  return RoundToExtended(false, halfExponent + 63, m);
}

TSoftComparison Compare(TExtendedBits a, TExtendedBits b) { return CompareWith(a, b, false); }
TSoftComparison CompareSignaling(TExtendedBits a, TExtendedBits b) { return CompareWith(a, b, true); }

TSoftDouble StoreDouble(TExtendedBits x) {
  const TOperand u = Unpack(x);
  const std::uint64_t sign = u.Negative ? DoubleSignBit : 0;
  const std::uint64_t infinity = sign | DoubleMaxExponent << DoubleFractionBits;
  switch (u.Kind) {
    case TKind::Unsupported: return {std::bit_cast<double>(DoubleDefaultNaN), FlagInvalid};
    case TKind::QuietNaN:
    case TKind::SignalingNaN: {
      const std::uint64_t payload = (u.Significand >> DroppedForDouble) & DoubleFractionMask;
      return {std::bit_cast<double>(infinity | payload | DoubleQuietBit),
              u.Kind == TKind::SignalingNaN ? FlagInvalid : std::uint8_t{0}};
    }
    case TKind::Infinity: return {std::bit_cast<double>(infinity)};
    case TKind::Zero: return {std::bit_cast<double>(sign)};
    case TKind::Finite: break;
  }
  // Below the normal range the significand moves further right, one place for each
  // step of exponent, and rounds once there.
  const int biased = u.Exponent + DoubleBias;
  if (biased < 1) {
    // A result of 2^52 is the smallest normal double, and its bits say so as they are.
    const std::uint64_t subnormal = RoundShiftRight(u.Significand, DroppedForDouble + 1 - biased);
    return {std::bit_cast<double>(sign | subnormal)};
  }
  std::uint64_t significand = RoundShiftRight(u.Significand, DroppedForDouble);
  std::uint64_t exponent = static_cast<std::uint64_t>(biased);
  if (significand >> (DoubleFractionBits + 1) != 0) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent;
  }
  if (exponent >= DoubleMaxExponent) return {std::bit_cast<double>(infinity), FlagOverflow};
  return {std::bit_cast<double>(sign | exponent << DoubleFractionBits | (significand & DoubleFractionMask))};
}

TSoftResult RoundToInteger(TExtendedBits x) {
  const TOperand u = Unpack(x);
  if (IsNaNOrUnsupported(u)) return PropagateNaN(u);
  if (u.Kind != TKind::Finite || u.Exponent >= 63) return {x};  // already an integer
  const std::uint64_t magnitude = RoundShiftRight(u.Significand, 63 - u.Exponent);
  return {magnitude == 0 ? TExtendedBits{u.Negative, 0, 0} : FromMagnitude(u.Negative, magnitude)};
}

TSoftInteger ConvertToInt64(TExtendedBits x) {
  constexpr std::int64_t Indefinite = std::numeric_limits<std::int64_t>::min();
  const TOperand u = Unpack(x);
  if (u.Kind == TKind::Zero) return {0};
  if (u.Kind != TKind::Finite || u.Exponent > 63) return {Indefinite, FlagInvalid};
  const std::uint64_t magnitude = u.Exponent == 63 ? u.Significand : RoundShiftRight(u.Significand, 63 - u.Exponent);
  if (magnitude > IntegerBit || (magnitude == IntegerBit && !u.Negative))
    return {Indefinite, FlagInvalid};  // only −2^63 fits
  return {u.Negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude)};
}

int BinaryExponent(TExtendedBits x) { return Unpack(x).Exponent; }

}  // namespace trelvin::soft
