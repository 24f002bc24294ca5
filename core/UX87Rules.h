// The x87's own rules, as the software extended format follows them: the
// exceptions it flags, which encodings it takes, and what it gives for NaNs and for
// invalid operations.
//
// Operands of every encoding are accepted, as the x87 accepts them:
// - normal values, zeros, denormals and infinities;
// - pseudo-denormals (exponent field 0, integer bit set) read as exponent field 1;
//   no operation produces one;
// - unnormals (nonzero exponent field, integer bit clear), pseudo-infinities and
//   pseudo-NaNs are unsupported: an operation on one is invalid and gives the
//   default NaN, before any NaN operand is looked at;
// - NaNs propagate quieted. A signalling NaN makes the operation invalid, a quiet
//   one does not. Of two NaNs the one with the larger significand wins, and of two
//   with the same significand the one with the clear sign bit.
//
// No input of the programs gives the arithmetic an operand other than a normal
// value, a zero, a denormal or an infinity. The rest is here because the software
// format is held to the x87's results and flags, bit for bit, on every operand
// that soft_extended_tests and their long run feed both, any encoding among them,
// so that it stands in for the x87 wholly and not only on the operands met today.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

#include "core/UExtendedBits.h"

namespace trelvin::soft {

// The exceptions that the checked arithmetic raises, by their bits in the x87
// status word.
inline constexpr std::uint8_t FlagInvalid = 0x01;
inline constexpr std::uint8_t FlagZeroDivide = 0x04;
inline constexpr std::uint8_t FlagOverflow = 0x08;

// The bit of a NaN's significand that makes it quiet.
inline constexpr std::uint64_t QuietBit = TExtendedBits::IntegerBit >> 1;

// Results with the exceptions that the x87 flags for them.
struct TSoftResult {
  TExtendedBits Value;
  std::uint8_t Flags = 0;
};

struct TSoftDouble {
  double Value = 0;
  std::uint8_t Flags = 0;
};

struct TSoftInteger {
  std::int64_t Value = 0;
  std::uint8_t Flags = 0;
};

// The fields of a double, which the x87 converts from and stores into.
inline constexpr int DoubleBias = 1023;
inline constexpr int DoubleFractionBits = 52;
inline constexpr std::uint64_t DoubleFractionMask = (std::uint64_t{1} << DoubleFractionBits) - 1;
inline constexpr std::uint64_t DoubleMaxExponent = 0x7FF;
inline constexpr std::uint64_t DoubleQuietBit = std::uint64_t{1} << (DoubleFractionBits - 1);
inline constexpr std::uint64_t DoubleSignBit = std::uint64_t{1} << 63;
inline constexpr int DoubleSubnormalUnit = 1 - DoubleBias - DoubleFractionBits;  // 2^-1074, the smallest subnormal
inline constexpr int DroppedForDouble = 63 - DoubleFractionBits;                 // significand bits a double has not

// What an invalid operation gives: a quiet NaN with the sign set, the same in a
// double, and the "integer indefinite" of fistp.
inline constexpr TExtendedBits DefaultNaN{true, TExtendedBits::MaxExponent, 0xC000000000000000};
inline constexpr std::uint64_t DoubleDefaultNaN = 0xFFF8000000000000;  // its bits
inline constexpr std::int64_t Int64Indefinite = std::numeric_limits<std::int64_t>::min();

enum class TKind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// A finite value is Significand × 2^(Exponent − 63) with bit 63 of Significand set;
// a NaN keeps its significand as it was.
struct TOperand {
  TKind Kind = TKind::Zero;
  bool Negative = false;
  int Exponent = 0;
  std::uint64_t Significand = 0;
};

constexpr TOperand Unpack(TExtendedBits x) {
  constexpr int MinNormalExponent = 1 - TExtendedBits::ExponentBias;
  TOperand u{TKind::Finite, x.Negative, x.BiasedExponent - TExtendedBits::ExponentBias, x.Significand};
  const bool integerBit = (x.Significand & TExtendedBits::IntegerBit) != 0;
  if (x.BiasedExponent == TExtendedBits::MaxExponent) {
    if (!integerBit)
      u.Kind = TKind::Unsupported;
    else if (x.Significand == TExtendedBits::IntegerBit)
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

constexpr bool IsNaN(const TOperand& u) { return u.Kind == TKind::QuietNaN || u.Kind == TKind::SignalingNaN; }
constexpr bool IsNaNOrUnsupported(const TOperand& u) { return IsNaN(u) || u.Kind == TKind::Unsupported; }

constexpr TSoftResult Invalid() { return {DefaultNaN, FlagInvalid}; }

// A NaN quieted, with its sign and payload.
constexpr TSoftResult Quieted(const TOperand& nan) {
  return {{nan.Negative, TExtendedBits::MaxExponent, nan.Significand | QuietBit},
          nan.Kind == TKind::SignalingNaN ? FlagInvalid : std::uint8_t{0}};
}

// The result of an operation on a NaN or an unsupported operand.
constexpr TSoftResult PropagateNaN(const TOperand& a) {
  assert(IsNaNOrUnsupported(a));
  return a.Kind == TKind::Unsupported ? Invalid() : Quieted(a);
}

// The same for two operands, one of them at least a NaN or unsupported.
constexpr TSoftResult PropagateNaN(const TOperand& a, const TOperand& b) {
  assert(IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b));
  if (a.Kind == TKind::Unsupported || b.Kind == TKind::Unsupported) return Invalid();
  const TOperand* winner = &a;
  if (!IsNaN(a))
    winner = &b;
  else if (IsNaN(b) && (b.Significand > a.Significand || (b.Significand == a.Significand && a.Negative)))
    winner = &b;
  TSoftResult r = Quieted(*winner);
  if (a.Kind == TKind::SignalingNaN || b.Kind == TKind::SignalingNaN) r.Flags = FlagInvalid;
  return r;
}

// The store of a NaN or an unsupported operand into a double: a NaN keeps its sign
// and the top of its payload.
constexpr TSoftDouble PropagateNaNToDouble(const TOperand& u) {
  assert(IsNaNOrUnsupported(u));
  if (u.Kind == TKind::Unsupported) return {std::bit_cast<double>(DoubleDefaultNaN), FlagInvalid};
  const std::uint64_t payload = (u.Significand >> DroppedForDouble) & DoubleFractionMask;
  const std::uint64_t bits = (u.Negative ? DoubleSignBit : 0) | DoubleMaxExponent << DoubleFractionBits | payload;
  return {std::bit_cast<double>(bits | DoubleQuietBit), u.Kind == TKind::SignalingNaN ? FlagInvalid : std::uint8_t{0}};
}

}  // namespace trelvin::soft
