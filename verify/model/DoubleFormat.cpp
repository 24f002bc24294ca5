/*
 * Converts between doubles and the decoded extended form. Widening unpacks the bits and shifts the
 * significand up to bit 63, which loses nothing. Storing rounds once through the shared rounding
 * code, packs the fields again and reports overflow or a NaN as an outcome beside the value.
 */
#include "verify/model/DoubleFormat.h"

#include <bit>
#include <limits>

#include "verify/model/Rounding.h"

namespace trelvin::reference::detail {
namespace {

constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t HiddenBit = std::uint64_t{1} << 52;
constexpr std::uint64_t FractionMask = HiddenBit - 1;
constexpr std::uint64_t ExponentAll = 0x7FF;
constexpr long DoubleUnitBias = 1075;  // the biased exponent less this is the unit of the last bit

double FromBits(bool negative, std::uint64_t exponentField, std::uint64_t fraction) {
  return std::bit_cast<double>((negative ? SignBit : 0) | (exponentField << 52) | fraction);
}

}  // namespace

TDecoded FromDoubleBits(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const bool negative = (bits & SignBit) != 0;
  const std::uint64_t field = (bits >> 52) & ExponentAll;
  const std::uint64_t fraction = bits & FractionMask;
  // The shift by 11 moves the fraction's top bit from 51 to 62, its place in an extended
  // significand.
  if (field == ExponentAll)
    return fraction == 0
               ? Infinity(negative)
               : TDecoded{TDecoded::TClass::NaN, negative, (fraction << 11) | (std::uint64_t{1} << 63), 0x7FFF};
  // Zero must leave here: the shift below needs a nonzero significand.
  if (field == 0 && fraction == 0) return Zero(negative);
  // A subnormal has no hidden bit and shares the unit of field 1, 2^-1074.
  const std::uint64_t significand = field == 0 ? fraction : fraction | HiddenBit;
  const long unit = static_cast<long>(field == 0 ? 1 : field) - DoubleUnitBias;
  // A double always lies far inside the normal extended range.
  const int shift = std::countl_zero(significand);
  // For 1.0 the field is 1023, the unit -52 and the shift 11, which gives 2^63 with exponent -63.
  return {TDecoded::TClass::Finite, negative, significand << shift, static_cast<std::int32_t>(unit - shift)};
}

TStored RoundToDouble(const TDecoded& v) {
  switch (v.Kind) {
    case TDecoded::TClass::Zero: return {TOutcome::None, FromBits(v.Negative, 0, 0)};
    case TDecoded::TClass::Infinite: return {TOutcome::None, FromBits(v.Negative, ExponentAll, 0)};
    case TDecoded::TClass::NaN: return {TOutcome::InvalidOp, std::numeric_limits<double>::quiet_NaN()};
    case TDecoded::TClass::Finite: break;
  }
  thread_local mpz_class n;
  AssignUint64(n, v.Significand);
  const TRoundedBits r = RoundToFormat(DoubleFormat, n, v.Exponent, false);
  if (r.Overflow) return {TOutcome::Overflow, 0};
  // A value that rounds to nothing becomes a zero of its own sign, with no trap outcome.
  if (r.Significand == 0) return {TOutcome::None, FromBits(v.Negative, 0, 0)};
  // The hidden bit is tested after rounding, so a subnormal that rounds up to 2^52 at exponent
  // -1074 gets field 1.
  const bool normal = (r.Significand & HiddenBit) != 0;
  const std::uint64_t field = normal ? static_cast<std::uint64_t>(r.Exponent + DoubleUnitBias) : 0;
  return {TOutcome::None, FromBits(v.Negative, field, r.Significand & FractionMask)};
}

}  // namespace trelvin::reference::detail

namespace trelvin::reference {

TExtendedBits FromDouble(double d) { return detail::ToFields(detail::FromDoubleBits(d)); }

TStored StoreDouble(TExtendedBits v) { return detail::RoundToDouble(detail::FromFields(v)); }

}  // namespace trelvin::reference
