// Sides, half-perimeter and area of three points, and the degenerate verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "verify/cases/Cases.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

using trelvin::verify::TMeasuresCase;
using trelvin::verify::TMeasuresOutcome;

// Compares the sides, half-perimeter and area computed from three points with stored cases, then
// probes the degeneracy threshold directly. A degenerate case maps to None just as a triangle
// does, because degeneracy is not a failure of the computation: it is a separate verdict that
// IsDegenerate draws from the area.
TOutcome OutcomeOf(TMeasuresOutcome outcome) {
  switch (outcome) {
    case TMeasuresOutcome::Overflow: return TOutcome::Overflow;
    case TMeasuresOutcome::InvalidOp: return TOutcome::InvalidOp;
    case TMeasuresOutcome::Triangle:
    case TMeasuresOutcome::Degenerate: break;
  }
  return TOutcome::None;
}

class KnownMeasures : public testing::TestWithParam<TMeasuresCase> {};

// Every measure stored before a failure is kept; none after it.
TEST_P(KnownMeasures, AreStoredUpToTheFirstTrap) {
  const TMeasuresCase& c = GetParam();
  const reference::TMeasures m = reference::ComputeMeasures(c.A.X, c.A.Y, c.B.X, c.B.Y, c.C.X, c.C.Y);
  EXPECT_EQ(m.Outcome, OutcomeOf(c.Outcome));
  // An empty expected value leaves its field unchecked, so a failing case can state just the
  // measures stored before the trap.
  const std::pair<double, std::optional<double>> fields[] = {{m.SideAB, c.SideAB},
                                                             {m.SideBC, c.SideBC},
                                                             {m.SideCA, c.SideCA},
                                                             {m.HalfPerimeter, c.HalfPerimeter},
                                                             {m.Area, c.Area}};
  for (const auto& [actual, expected] : fields)
    if (expected) {
      EXPECT_EQ(Bits(actual), Bits(*expected)) << *expected;
    }
  // After a trap there is no area to judge, so the verdict is tested only on success.
  if (m.Outcome == TOutcome::None) {
    EXPECT_EQ(reference::IsDegenerate(m.Area), c.Outcome == TMeasuresOutcome::Degenerate);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownMeasures, testing::ValuesIn(trelvin::verify::LoadMeasuresCases()),
                         trelvin::verify::TCaseName());

TEST(TriangleMeasures, DegenerateBelowTheExtendedThreshold) {
  const double nearest = Decimal("1e-5");  // about 1.0000000000000000818e-5, above the threshold
  EXPECT_FALSE(reference::IsDegenerate(nearest));
  // One step down from nearest is about 0.99999999999999991e-5, so these two neighbouring doubles
  // enclose the threshold, and a shift of one double either way would fail here.
  EXPECT_TRUE(reference::IsDegenerate(std::nextafter(nearest, 0.0)));
  EXPECT_TRUE(reference::IsDegenerate(0.0));
  EXPECT_TRUE(reference::IsDegenerate(-0.0));
  EXPECT_FALSE(reference::IsDegenerate(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace trelvin::reference
