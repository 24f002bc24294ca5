/*
 * Derives the altitudes from the stored area and sides, sorts them and writes them as one line.
 */
#include "analyser/UHeights.h"

#include "core/UConsole.h"
#include "analyser/UFormatFixed.h"

namespace trelvin {

THeights ComputeHeights(const TTriangleMeasures& measures) {
  // Widened before doubling, so an Area near the top of double's range does not overflow here.
  const TExtended twiceArea = TExtended(2) * TExtended(measures.Area);
  THeights heights;
  heights.HeightAB = StoreDouble(twiceArea / TExtended(measures.SideAB));
  heights.HeightBC = StoreDouble(twiceArea / TExtended(measures.SideBC));
  heights.HeightCA = StoreDouble(twiceArea / TExtended(measures.SideCA));
  return heights;
}

std::array<double, 3> DescendingHeights(const THeights& h) {
  const double ab = h.HeightAB, bc = h.HeightBC, ca = h.HeightCA;
  // Equal heights need no case of their own: 3, 3, 4 fails ab > bc, then ca > bc gives 4, 3, 3.
  if (ab > bc) {
    if (bc > ca) return {ab, bc, ca};
    if (ab > ca) return {ab, ca, bc};
    return {ca, ab, bc};
  }
  if (ca > bc) return {ca, bc, ab};
  if (ab > ca) return {bc, ab, ca};
  return {bc, ca, ab};
}

void WriteHeights(const THeights& heights) {
  const std::array<double, 3> order = DescendingHeights(heights);
  const TNumberText first = FormatFixed(TExtended(order[0]), 0, 3);
  const TNumberText second = FormatFixed(TExtended(order[1]), 0, 3);
  const TNumberText third = FormatFixed(TExtended(order[2]), 0, 3);
  // The views point into the three texts, which must outlive this call.
  WriteLine({first.View(), " ", second.View(), " ", third.View()});
}

}  // namespace trelvin
