// The three altitudes and the line that shows them, largest first.
#include <array>

#include "verify/model/Reference.h"
#include "verify/model/TrappingUnit.h"

namespace trelvin::reference {
namespace {

using detail::FromDoubleBits;
using detail::TDecoded;

// Decoded values are compared; with a NaN on either side the result is unordered, so this returns
// false.
bool Greater(double x, double y) { return detail::Compare(FromDoubleBits(x), FromDoubleBits(y)) > 0; }

std::string Shown(double h) { return FormatFixed(FromDouble(h), 0, 3); }

}  // namespace

// Twice the area stays in extended form and only the quotient is stored as a double: area 6 and
// side 5 give 12 / 5 = 2.4. The outcome is read after all three divisions.
THeights ComputeHeights(double area, double sideAB, double sideBC, double sideCA) {
  detail::TTrappingUnit unit;
  THeights h{};
  auto height = [&](double side) {
    const TDecoded twiceArea = unit.Multiply(detail::FromInteger(2), FromDoubleBits(area));
    return unit.Store(unit.Divide(twiceArea, FromDoubleBits(side)));
  };
  h.HeightAB = height(sideAB);
  h.HeightBC = height(sideBC);
  h.HeightCA = height(sideCA);
  h.Outcome = unit.Outcome();
  return h;
}

// The comparisons are strict, so equal heights take the else branches. For 4, 2.4 and 3 the order
// becomes 4, 3, 2.4.
std::string AltitudeLine(double hAB, double hBC, double hCA) {
  std::array<double, 3> order;
  if (Greater(hAB, hBC)) {
    if (Greater(hBC, hCA))
      order = {hAB, hBC, hCA};
    else if (Greater(hAB, hCA))
      order = {hAB, hCA, hBC};
    else
      order = {hCA, hAB, hBC};
  } else {
    if (Greater(hCA, hBC))
      order = {hCA, hBC, hAB};
    else if (Greater(hAB, hCA))
      order = {hBC, hAB, hCA};
    else
      order = {hBC, hCA, hAB};
  }
  return Shown(order[0]) + ' ' + Shown(order[1]) + ' ' + Shown(order[2]);
}

}  // namespace trelvin::reference
