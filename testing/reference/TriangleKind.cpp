// The kind of triangle from its stored side lengths, with an absolute tolerance.
#include "PowersOfTen.h"
#include "Reference.h"

namespace Reference {
namespace {

using Detail::Extended;

bool NearZero(const Extended& x) { return Detail::Compare(Detail::Magnitude(x), Detail::Epsilon()) < 0; }

bool Greater(const Extended& x, const Extended& y) { return Detail::Compare(x, y) > 0; }

}  // namespace

Kind ClassifyTriangle(double sideAB, double sideBC, double sideCA) {
  // Finite sides keep every step inside the extended range, so nothing traps.
  Detail::TrappingUnit unit;
  const Extended a = Detail::FromDoubleBits(sideAB);
  const Extended b = Detail::FromDoubleBits(sideBC);
  const Extended c = Detail::FromDoubleBits(sideCA);
  const Extended a2 = unit.Multiply(a, a);
  const Extended b2 = unit.Multiply(b, b);
  const Extended c2 = unit.Multiply(c, c);

  if (NearZero(unit.Subtract(unit.Add(a2, b2), c2))) return Kind::Right;  // at B
  if (NearZero(unit.Add(unit.Subtract(a2, b2), c2))) return Kind::Right;  // at A
  if (NearZero(unit.Add(unit.Subtract(b2, a2), c2))) return Kind::Right;  // at C
  if (Greater(c2, unit.Add(a2, b2)) || Greater(b2, unit.Add(a2, c2)) || Greater(a2, unit.Add(b2, c2)))
    return Kind::Obtuse;
  return Kind::Acute;
}

}  // namespace Reference
