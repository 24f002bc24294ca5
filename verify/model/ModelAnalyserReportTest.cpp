// From three points to what the analyser reports: no triangle, or its kind and altitude line.
#include <gtest/gtest.h>

#include "verify/cases/Cases.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

using trelvin::verify::TKindCase;

// Runs each stored triangle through the whole chain: the points give the sides and area, the area
// decides degeneracy, the sides give the kind, and area and sides together give the heights for
// the altitude line.
class KnownTriangle : public testing::TestWithParam<trelvin::verify::TTriangleCase> {};

TEST_P(KnownTriangle, HasItsKindAndAltitudeLine) {
  const trelvin::verify::TTriangleCase& c = GetParam();
  const reference::TMeasures m = reference::ComputeMeasures(c.A.X, c.A.Y, c.B.X, c.B.Y, c.C.X, c.C.Y);
  ASSERT_EQ(m.Outcome, reference::TOutcome::None);
  // Fatal on a mismatch, because a degenerate area where a triangle is expected must not go on to
  // the kind and heights below.
  ASSERT_EQ(reference::IsDegenerate(m.Area), c.Kind == TKindCase::None);
  if (c.Kind == TKindCase::None) return;
  EXPECT_EQ(reference::ClassifyTriangle(m.SideAB, m.SideBC, m.SideCA), KindOf<reference::TKind>(c.Kind));
  const reference::THeights h = reference::ComputeHeights(m.Area, m.SideAB, m.SideBC, m.SideCA);
  ASSERT_EQ(h.Outcome, reference::TOutcome::None);
  EXPECT_EQ(reference::AltitudeLine(h.HeightAB, h.HeightBC, h.HeightCA), c.AltitudeLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownTriangle, testing::ValuesIn(trelvin::verify::LoadTriangleCases()),
                         trelvin::verify::TCaseName());

}  // namespace
}  // namespace trelvin::reference
