// The fields of an 80-bit extended value: the one place that knows how the format
// lays out its bits.
//
// In memory the value is ten bytes, least significant first: the 64-bit
// significand with its explicit integer bit (bit 63), then 15 bits of biased
// exponent and the sign bit.
#pragma once

#include <cstdint>
#include <cstring>

#include "UExtended.h"

namespace trelvin {

struct TExtendedBits {
  static constexpr int ExponentBias = 16383;
  static constexpr std::uint16_t MaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

  bool Negative = false;
  std::uint16_t BiasedExponent = 0;  // 0 for zeros and subnormals
  std::uint64_t Significand = 0;

  static TExtendedBits Of(long double x) {
    unsigned char bytes[10];
    std::memcpy(bytes, &x, sizeof bytes);
    TExtendedBits bits;
    std::memcpy(&bits.Significand, bytes, 8);
    const std::uint16_t top = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
    bits.Negative = (top & 0x8000) != 0;
    bits.BiasedExponent = top & MaxExponent;
    return bits;
  }
  static TExtendedBits Of(TExtended x) { return Of(x.Raw()); }

  long double ToLongDouble() const {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &Significand, 8);
    const std::uint16_t top = static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | (BiasedExponent & MaxExponent));
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
  }
  TExtended ToExtended() const { return TExtended::FromRaw(ToLongDouble()); }

  // e with 2^e <= |x| < 2^(e+1). Only for normal values.
  int BinaryExponent() const { return BiasedExponent - ExponentBias; }

  friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

}  // namespace trelvin
