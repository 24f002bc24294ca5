/*
 * Converts between doubles and extended values by their bits, with no floating-point arithmetic.
 * Widening is exact; storing rounds once in RoundToFormat and passes a failure on in the result.
 * The two functions at the end wrap this for callers that hold the field form.
 */
#include "DoubleFormat.h"

#include <bit>
#include <limits>

#include "Rounding.h"

namespace Reference::Detail {
namespace {

constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t HiddenBit = std::uint64_t{1} << 52;
constexpr std::uint64_t FractionMask = HiddenBit - 1;
constexpr std::uint64_t ExponentAll = 0x7FF;
constexpr long DoubleUnitBias = 1075;  // the biased exponent less this is the unit of the last bit

// The fields are joined without masking, so the exponent must fit 11 bits and the fraction 52.
double FromBits(bool negative, std::uint64_t exponentField, std::uint64_t fraction) {
  return std::bit_cast<double>((negative ? SignBit : 0) | (exponentField << 52) | fraction);
}

}  // namespace

Extended FromDoubleBits(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const bool negative = (bits & SignBit) != 0;
  const std::uint64_t field = (bits >> 52) & ExponentAll;
  const std::uint64_t fraction = bits & FractionMask;
  // A NaN's fraction moves up 11 bits, so its quiet bit goes from 51 to 62.
  if (field == ExponentAll)
    return fraction == 0
               ? Infinity(negative)
               : Extended{Extended::Class::NaN, negative, (fraction << 11) | (std::uint64_t{1} << 63), 0x7FFF};
  if (field == 0 && fraction == 0) return Zero(negative);
  // A subnormal has no hidden bit and shares the unit of field 1, 1 - 1075 = -1074.
  const std::uint64_t significand = field == 0 ? fraction : fraction | HiddenBit;
  const long unit = static_cast<long>(field == 0 ? 1 : field) - DoubleUnitBias;
  // A double always lies far inside the normal extended range.
  const int shift = std::countl_zero(significand);
  // For 1.0 the unit is 1023 - 1075 = -52 and the shift 11, giving 2^63 at exponent -63.
  return {Extended::Class::Finite, negative, significand << shift, static_cast<std::int32_t>(unit - shift)};
}

Stored RoundToDouble(const Extended& v) {
  switch (v.Kind) {
    case Extended::Class::Zero: return {Failure::None, FromBits(v.Negative, 0, 0)};
    case Extended::Class::Infinite: return {Failure::None, FromBits(v.Negative, ExponentAll, 0)};
    case Extended::Class::NaN: return {Failure::InvalidOp, std::numeric_limits<double>::quiet_NaN()};
    case Extended::Class::Finite: break;
  }
  thread_local mpz_class n;
  AssignUint64(n, v.Significand);
  const RoundedBits r = RoundToFormat(DoubleFormat, n, v.Exponent, false);
  if (r.Overflow) return {Failure::Overflow, 0};
  // Underflow to zero is no failure and keeps the sign.
  if (r.Significand == 0) return {Failure::None, FromBits(v.Negative, 0, 0)};
  // Without the hidden bit the result is subnormal and takes field 0. A subnormal that rounds up
  // to 2^52 has the bit and becomes the smallest normal double.
  const bool normal = (r.Significand & HiddenBit) != 0;
  const std::uint64_t field = normal ? static_cast<std::uint64_t>(r.Exponent + DoubleUnitBias) : 0;
  return {Failure::None, FromBits(v.Negative, field, r.Significand & FractionMask)};
}

}  // namespace Reference::Detail

namespace Reference {

Extended80 FromDouble(double d) { return Detail::ToFields(Detail::FromDoubleBits(d)); }

Stored StoreDouble(Extended80 v) { return Detail::RoundToDouble(Detail::FromFields(v)); }

}  // namespace Reference
