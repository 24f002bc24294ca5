// From three points to what the analyser reports: no triangle, or its kind and altitude line.
#include <gtest/gtest.h>

#include "Cases.h"
#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using trelvin::testing::TKindCase;

// Checks a parameterized chain of calls: coordinates give sides and area, the area decides whether
// a triangle exists, the sides give its kind, and area and sides together give the heights behind
// the altitude line.
class KnownTriangle : public testing::TestWithParam<trelvin::testing::TTriangleCase> {};

TEST_P(KnownTriangle, HasItsKindAndAltitudeLine) {
  const trelvin::testing::TTriangleCase& c = GetParam();
  const Reference::Measures m = Reference::ComputeMeasures(c.A.X, c.A.Y, c.B.X, c.B.Y, c.C.X, c.C.Y);
  // An assertion rather than an expectation, since the lines below read the sides and area, which
  // count only when nothing failed.
  ASSERT_EQ(m.Fail, Reference::Failure::None);
  ASSERT_EQ(Reference::IsDegenerate(m.Area), c.Kind == TKindCase::None);
  if (c.Kind == TKindCase::None) return;
  EXPECT_EQ(Reference::ClassifyTriangle(m.SideAB, m.SideBC, m.SideCA), KindOf<Reference::Kind>(c.Kind));
  const Reference::Heights h = Reference::ComputeHeights(m.Area, m.SideAB, m.SideBC, m.SideCA);
  ASSERT_EQ(h.Fail, Reference::Failure::None);
  EXPECT_EQ(Reference::AltitudeLine(h.HeightAB, h.HeightBC, h.HeightCA), c.AltitudeLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownTriangle, testing::ValuesIn(trelvin::testing::LoadTriangleCases()),
                         trelvin::testing::TCaseName());

}  // namespace
}  // namespace ReferenceTests
