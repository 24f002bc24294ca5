// The altitudes from the stored measures, and the line that shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

TEST(Altitudes, AreTwiceTheAreaOverEachSide) {
  const reference::THeights h = reference::ComputeHeights(6, 3, 5, 4);
  EXPECT_EQ(h.Outcome, TOutcome::None);
  EXPECT_EQ(h.HeightAB, 4);
  EXPECT_EQ(h.HeightBC, Decimal("2.4"));
  EXPECT_EQ(h.HeightCA, 3);
  // A quotient below the double range becomes 0.
  EXPECT_EQ(reference::ComputeHeights(Decimal("5e-324"), 1e300, 1e300, 1e300).HeightBC, 0);
}

TEST(Altitudes, FailAtTheFirstQuotientThatTraps) {
  const double tiny = Decimal("1e-300");
  const struct {
    const char* What;
    double Area, SideAB, SideBC, SideCA;
    TOutcome Outcome;
  } cases[] = {
      {"a zero side", 1, 0, 1, 1, TOutcome::ZeroDivide},
      {"a negative zero side", 1, 1, -0.0, 1, TOutcome::ZeroDivide},
      {"zero over zero", 0, 1, 1, 0, TOutcome::InvalidOp},
      {"a quotient too large for a double", 1e300, 1, 1, tiny, TOutcome::Overflow},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reference::ComputeHeights(c.Area, c.SideAB, c.SideBC, c.SideCA).Outcome, c.Outcome) << c.What;
  // Only the quotients before the failing one are stored.
  const reference::THeights h = reference::ComputeHeights(1, 1, 0, 1);
  EXPECT_EQ(h.Outcome, TOutcome::ZeroDivide);
  EXPECT_EQ(h.HeightAB, 2);
}

TEST(Altitudes, LineShowsThemLargestFirst) {
  const std::array<std::array<double, 3>, 4> sets = {{{3, 2, 1}, {2, 2, 1}, {2, 1, 1}, {1, 1, 1}}};
  const char* const lines[] = {"3.000 2.000 1.000", "2.000 2.000 1.000", "2.000 1.000 1.000", "1.000 1.000 1.000"};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    std::array<double, 3> h = sets[i];
    std::sort(h.begin(), h.end());
    do  // every assignment of the values to AB, BC and CA takes its own branch
      EXPECT_EQ(reference::AltitudeLine(h[0], h[1], h[2]), lines[i]) << h[0] << ' ' << h[1] << ' ' << h[2];
    while (std::next_permutation(h.begin(), h.end()));
  }
  EXPECT_EQ(reference::AltitudeLine(1e40, 1, 1e41), " 1.0E+0041  1.0E+0040 1.000");
}

}  // namespace
}  // namespace trelvin::reference
