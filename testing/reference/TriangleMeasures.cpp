// Side lengths, half-perimeter and Heron's area, each stored as a double in turn.
#include "PowersOfTen.h"
#include "Reference.h"

namespace Reference {
namespace {

using Detail::Extended;
using Detail::FromDoubleBits;

// dx² is kept in extended precision while dy² is formed; the sum is dy² + dx².
double SideLength(Detail::TrappingUnit& unit, double px, double py, double qx, double qy) {
  const Extended dx = unit.Subtract(FromDoubleBits(px), FromDoubleBits(qx));
  const Extended dx2 = unit.Multiply(dx, dx);
  const Extended dy = unit.Subtract(FromDoubleBits(py), FromDoubleBits(qy));
  const Extended dy2 = unit.Multiply(dy, dy);
  return unit.Store(unit.SquareRoot(unit.Add(dy2, dx2)));
}

}  // namespace

Measures ComputeMeasures(double ax, double ay, double bx, double by, double cx, double cy) {
  Detail::TrappingUnit unit;
  Measures m{};
  m.SideAB = SideLength(unit, ax, ay, bx, by);
  m.SideBC = SideLength(unit, bx, by, cx, cy);
  m.SideCA = SideLength(unit, cx, cy, ax, ay);

  const Extended a = FromDoubleBits(m.SideAB);
  const Extended b = FromDoubleBits(m.SideBC);
  const Extended c = FromDoubleBits(m.SideCA);
  const Extended sum = unit.Add(unit.Add(a, b), c);
  m.HalfPerimeter = unit.Store(unit.Divide(sum, Detail::FromInteger(2)));

  // ((((p − a) × p) × (p − b)) × (p − c)), from the stored doubles.
  const Extended p = FromDoubleBits(m.HalfPerimeter);
  Extended q = unit.Subtract(p, a);
  q = unit.Multiply(q, p);
  q = unit.Multiply(q, unit.Subtract(p, b));
  q = unit.Multiply(q, unit.Subtract(p, c));
  // Rounding can leave p short of the longest side; such points span no triangle.
  if (Detail::Compare(q, Detail::Zero(false)) < 0)
    m.Area = 0;
  else
    m.Area = unit.Store(unit.SquareRoot(q));
  m.Fail = unit.Fail();
  return m;
}

bool IsDegenerate(double area) { return Detail::Compare(FromDoubleBits(area), Detail::Epsilon()) < 0; }

}  // namespace Reference
