// The kind of triangle from its stored side lengths, with an absolute tolerance.
#include "verify/model/PowersOfTen.h"
#include "verify/model/Reference.h"

namespace trelvin::reference {
namespace {

using detail::TDecoded;

bool NearZero(const TDecoded& x) { return detail::Compare(detail::Magnitude(x), detail::Epsilon()) < 0; }

bool Greater(const TDecoded& x, const TDecoded& y) { return detail::Compare(x, y) > 0; }

}  // namespace

TKind ClassifyTriangle(double sideAB, double sideBC, double sideCA) {
  // Finite sides keep every step inside the extended range, so nothing traps.
  detail::TTrappingUnit unit;
  const TDecoded a = detail::FromDoubleBits(sideAB);
  const TDecoded b = detail::FromDoubleBits(sideBC);
  const TDecoded c = detail::FromDoubleBits(sideCA);
  const TDecoded a2 = unit.Multiply(a, a);
  const TDecoded b2 = unit.Multiply(b, b);
  const TDecoded c2 = unit.Multiply(c, c);

  if (NearZero(unit.Subtract(unit.Add(a2, b2), c2))) return TKind::Right;  // at B
  if (NearZero(unit.Add(unit.Subtract(a2, b2), c2))) return TKind::Right;  // at A
  if (NearZero(unit.Add(unit.Subtract(b2, a2), c2))) return TKind::Right;  // at C
  if (Greater(c2, unit.Add(a2, b2)) || Greater(b2, unit.Add(a2, c2)) || Greater(a2, unit.Add(b2, c2)))
    return TKind::Obtuse;
  return TKind::Acute;
}

}  // namespace trelvin::reference
