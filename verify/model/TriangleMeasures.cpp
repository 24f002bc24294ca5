// Side lengths, half-perimeter and Heron's area, each stored as a double in turn.
#include "verify/model/PowersOfTen.h"
#include "verify/model/Reference.h"

namespace trelvin::reference {
namespace {

using detail::FromDoubleBits;
using detail::TDecoded;

// dx² is kept in extended precision while dy² is formed; the sum is dy² + dx².
double SideLength(detail::TTrappingUnit& unit, double px, double py, double qx, double qy) {
  const TDecoded dx = unit.Subtract(FromDoubleBits(px), FromDoubleBits(qx));
  const TDecoded dx2 = unit.Multiply(dx, dx);
  const TDecoded dy = unit.Subtract(FromDoubleBits(py), FromDoubleBits(qy));
  const TDecoded dy2 = unit.Multiply(dy, dy);
  return unit.Store(unit.SquareRoot(unit.Add(dy2, dx2)));
}

}  // namespace

TMeasures ComputeMeasures(double ax, double ay, double bx, double by, double cx, double cy) {
  detail::TTrappingUnit unit;
  TMeasures m{};
  m.SideAB = SideLength(unit, ax, ay, bx, by);
  m.SideBC = SideLength(unit, bx, by, cx, cy);
  m.SideCA = SideLength(unit, cx, cy, ax, ay);

  const TDecoded a = FromDoubleBits(m.SideAB);
  const TDecoded b = FromDoubleBits(m.SideBC);
  const TDecoded c = FromDoubleBits(m.SideCA);
  const TDecoded sum = unit.Add(unit.Add(a, b), c);
  m.HalfPerimeter = unit.Store(unit.Divide(sum, detail::FromInteger(2)));

  // ((((p − a) × p) × (p − b)) × (p − c)), from the stored doubles.
  const TDecoded p = FromDoubleBits(m.HalfPerimeter);
  TDecoded q = unit.Subtract(p, a);
  q = unit.Multiply(q, p);
  q = unit.Multiply(q, unit.Subtract(p, b));
  q = unit.Multiply(q, unit.Subtract(p, c));
  // Rounding can leave p short of the longest side; such points span no triangle.
  if (detail::Compare(q, detail::Zero(false)) < 0)
    m.Area = 0;
  else
    m.Area = unit.Store(unit.SquareRoot(q));
  m.Outcome = unit.Outcome();
  return m;
}

bool IsDegenerate(double area) { return detail::Compare(FromDoubleBits(area), detail::Epsilon()) < 0; }

}  // namespace trelvin::reference
