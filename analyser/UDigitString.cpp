#include "UDigitString.h"

namespace trelvin {

TExtended NormaliseFurther(TExtended m, int& exponent) {
  for (;;) {
    const int k = EstimateDecimalExponent(BinaryExponent(m));
    if (k == 0) return m;
    exponent += k;
    m = ScaleByPowerOfTen(m, -k);
  }
}

}  // namespace trelvin
