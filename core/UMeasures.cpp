#include "core/UMeasures.h"

namespace trelvin {
namespace {

// dx² stays extended while dy² is formed; the root is rounded to double last.
double SideLength(TPointXY p, TPointXY q) {
  const TExtended dx = TExtended(p.X) - TExtended(q.X);
  const TExtended dx2 = dx * dx;
  const TExtended dy = TExtended(p.Y) - TExtended(q.Y);
  const TExtended dy2 = dy * dy;
  return StoreDouble(Sqrt(dy2 + dx2));
}

}  // namespace

TTriangleMeasures ComputeMeasures(TPointXY a, TPointXY b, TPointXY c) {
  TTriangleMeasures m;
  m.SideAB = SideLength(a, b);
  m.SideBC = SideLength(b, c);
  m.SideCA = SideLength(c, a);
  m.HalfPerimeter = StoreDouble((TExtended(m.SideAB) + TExtended(m.SideBC) + TExtended(m.SideCA)) / TExtended(2));

  // ((((p - a) * p) * (p - b)) * (p - c)) from the stored doubles.
  const TExtended p(m.HalfPerimeter);
  TExtended q = p - TExtended(m.SideAB);
  q = q * p;
  q = q * (p - TExtended(m.SideBC));
  q = q * (p - TExtended(m.SideCA));
  m.Area = q < TExtended(0) ? 0.0 : StoreDouble(Sqrt(q));
  return m;
}

}  // namespace trelvin
