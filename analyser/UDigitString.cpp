#include "analyser/UDigitString.h"

#include <cassert>

namespace trelvin {
namespace {

// The least extended value above 1/10 (its nearest, rounded up): m >= 1/10 when m is
// not below it, as no extended value is 1/10 itself.
[[maybe_unused]] constexpr TExtended LeastAboveOneTenth =
    TExtended::FromBits({false, TExtendedBits::ExponentBias - 4, 0xCCCCCCCCCCCCCCCD});

}  // namespace

TExtended NormaliseFurther(TExtended m, int& exponent) {
  assert(m.Bits().BiasedExponent != 0 && m.IsFinite() && !(m < LeastAboveOneTenth));
  for (;;) {
    const int k = EstimateDecimalExponent(BinaryExponent(m));
    if (k == 0) return m;
    exponent += k;
    m = ScaleByPowerOfTen(m, -k);
  }
}

}  // namespace trelvin
