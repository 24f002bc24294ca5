// The fields of an 80-bit extended value: the one place that knows how the format
// lays out its bits, and which of the two forms of the format the core computes in.
//
// Its image is ten bytes, least significant first, as the x87 stores it: the
// 64-bit significand with its explicit integer bit (bit 63), then 15 bits of
// biased exponent and the sign bit. ToBytes and FromBytes write and read that
// image on a machine of either byte order.
#pragma once

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <cstring>

// The core computes in the processor's long double where that is the x87 format,
// and in software (USoftExtended) where it is not, or when TRELVIN_SOFT_EXTENDED
// asks for it.
#if !defined(TRELVIN_SOFT_EXTENDED) && LDBL_MANT_DIG != 64
#define TRELVIN_SOFT_EXTENDED 1
#endif

namespace trelvin {

struct TExtendedBits {
  static constexpr int ExponentBias = 16383;
  static constexpr std::uint16_t MaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

  bool Negative = false;
  std::uint16_t BiasedExponent = 0;  // 0 for zeros and subnormals
  std::uint64_t Significand = 0;

  // Precondition: a normal value. e with 2^e <= |x| < 2^(e+1).
  constexpr int BinaryExponent() const {
    assert(BiasedExponent != 0 && BiasedExponent != MaxExponent);
    return BiasedExponent - ExponentBias;
  }

  // The ten bytes of the image.
  void ToBytes(unsigned char (&bytes)[10]) const {
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(Significand >> 8 * i);
    const std::uint16_t top = static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | (BiasedExponent & MaxExponent));
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
  }
  static TExtendedBits FromBytes(const unsigned char (&bytes)[10]) {
    TExtendedBits bits;
    for (int i = 0; i < 8; ++i) bits.Significand |= std::uint64_t{bytes[i]} << 8 * i;
    const std::uint16_t top = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
    bits.Negative = (top & 0x8000) != 0;
    bits.BiasedExponent = top & MaxExponent;
    return bits;
  }

#if LDBL_MANT_DIG == 64
  // The processor's long double is this format (on x86, little-endian), its first
  // ten bytes the image (whichever form the core computes in).
  static TExtendedBits Of(long double x) {
    unsigned char bytes[10];
    std::memcpy(bytes, &x, sizeof bytes);
    return FromBytes(bytes);
  }
  long double ToLongDouble() const {
    unsigned char bytes[sizeof(long double)] = {};
    unsigned char value[10];
    ToBytes(value);
    std::memcpy(bytes, value, sizeof value);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
  }
#endif

  friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

}  // namespace trelvin
