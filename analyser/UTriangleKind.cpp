#include "analyser/UTriangleKind.h"

namespace trelvin {

TTriangleKind ClassifyTriangle(const TTriangleMeasures& measures) {
  const TExtended a(measures.SideAB);
  const TExtended b(measures.SideBC);
  const TExtended c(measures.SideCA);
  const TExtended a2 = a * a;
  const TExtended b2 = b * b;
  const TExtended c2 = c * c;
  if (Abs((a2 + b2) - c2) < Epsilon) return TTriangleKind::Right;  // right angle at B
  if (Abs((a2 - b2) + c2) < Epsilon) return TTriangleKind::Right;  // at A
  if (Abs((b2 - a2) + c2) < Epsilon) return TTriangleKind::Right;  // at C
  if (c2 > a2 + b2) return TTriangleKind::Obtuse;                  // obtuse angle at B
  if (b2 > a2 + c2) return TTriangleKind::Obtuse;                  // at A
  if (a2 > b2 + c2) return TTriangleKind::Obtuse;                  // at C
  return TTriangleKind::Acute;
}

}  // namespace trelvin
