// FormatFixed against the exact model on finite extended values, character for
// character.
//
// The input, read with FuzzedDataProvider (numbers from the end, the value's
// image from the front; missing bytes read as zero):
//   last byte          what the value is, modulo 3: 0 any extended value, 1 a
//                      double widened to extended, 2 a value next to a half of
//                      the third decimal
//   the two before it  the width, little-endian, modulo 301 (0..300)
//   the one before     the count of decimals, modulo 251 (0..250)
//   0 and 1: the first bytes are the value's image, least significant first on
//     every machine: for 0 the x87 image
//     (64-bit significand, then sign and 15-bit exponent; the explicit bit is
//     made to agree with the exponent, infinities and NaNs are skipped), for 1
//     the IEEE image of a double (infinities and NaNs skipped)
//   2: further from the end: n (8 bytes), j (0..19), r (0 or 1) and s (-2..2):
//     (2 (n mod 10^j) + 1) / 2000 in extended, rounded to double when r is 1,
//     then moved by s steps of its own format; written with width 0 and 3
//     decimals, as in the altitude line
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/UExtendedBits.h"
#include "core/UFloatingPoint.h"
#include "verify/differential/UReferenceComparison.h"
#include "verify/fuzz/FuzzSupport.h"
#include "verify/model/Reference.h"

namespace {

using trelvin::TExtended;
using trelvin::TExtendedBits;
using trelvin::fuzz::Violation;
using trelvin::verify::Describe;

std::optional<TExtended> AnyExtended(FuzzedDataProvider& input) {
  TExtendedBits fields = trelvin::fuzz::ConsumeExtendedImage(input);
  if (fields.BiasedExponent == TExtendedBits::MaxExponent) return std::nullopt;
  fields.Significand = fields.BiasedExponent == 0 ? fields.Significand & ~TExtendedBits::IntegerBit
                                                  : fields.Significand | TExtendedBits::IntegerBit;
  return TExtended::FromBits(fields);
}

std::optional<TExtended> WidenedDouble(FuzzedDataProvider& input) {
  const double d = trelvin::fuzz::ConsumeDoubleImage(input);
  if (!std::isfinite(d)) return std::nullopt;
  const TExtended value(d);
  // The widening must be exact, in the model as here.
  if (trelvin::reference::FromDouble(d) != value.Bits())
    Violation("double %a: widened to %s, the model's %s", d, Describe(value.Bits()).c_str(),
              Describe(trelvin::reference::FromDouble(d)).c_str());
  return value;
}

// The neighbour of a positive normal value, one unit in the last place up or down.
TExtendedBits Step(TExtendedBits x, bool up) {
  if (up && ++x.Significand == 0) {
    x.Significand = TExtendedBits::IntegerBit;
    ++x.BiasedExponent;
  } else if (!up && x.Significand-- == TExtendedBits::IntegerBit) {
    x.Significand = ~std::uint64_t{0};
    --x.BiasedExponent;
  }
  return x;
}

TExtended NearHalf(FuzzedDataProvider& input) {
  const std::uint64_t n = input.ConsumeIntegral<std::uint64_t>();
  std::uint64_t modulus = 1;
  for (int j = input.ConsumeIntegralInRange(0, 19); j > 0; --j) modulus *= 10;
  const bool rounded = input.ConsumeBool();
  const int steps = input.ConsumeIntegralInRange(-2, 2);
  const TExtended half = (TExtended(2) * TExtended::FromUInt64(n % modulus) + TExtended(1)) / TExtended(2000);
  if (rounded) {
    double d = trelvin::StoreDouble(half);
    for (int i = 0; i < std::abs(steps); ++i) d = std::nextafter(d, steps > 0 ? HUGE_VAL : 0.0);
    return TExtended(d);
  }
  TExtendedBits value = half.Bits();
  for (int i = 0; i < std::abs(steps); ++i) value = Step(value, steps > 0);
  return TExtended::FromBits(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange(0, 2);
  int width = input.ConsumeIntegralInRange(0, 300);
  int decimals = input.ConsumeIntegralInRange(0, 250);
  std::optional<TExtended> value;
  switch (kind) {
    case 0: value = AnyExtended(input); break;
    case 1: value = WidenedDouble(input); break;
    default:
      value = NearHalf(input);
      width = 0;
      decimals = 3;
      break;
  }
  if (!value) return 0;

  trelvin::SetUpFloatingPoint();
  if (const trelvin::verify::TMismatch mismatch = trelvin::verify::CompareFormatFixed(*value, width, decimals))
    Violation("%s", mismatch->c_str());
  return 0;
}
