// Sides, half-perimeter and area of three points, and the degenerate verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Failure;

// Coordinates are kept as decimal text and converted in Measure, so the failure trace can print
// them as written in the table.
struct Points {
  const char *AX, *AY, *BX, *BY, *CX, *CY;
};

Reference::Measures Measure(const Points& p) {
  return Reference::ComputeMeasures(D(p.AX), D(p.AY), D(p.BX), D(p.BY), D(p.CX), D(p.CY));
}

// In the first row the sides are 3, 5 and 4 and the half-perimeter p is 6; the radicand 6 * 3 * 1
// * 2 = 36 gives the area 6. The rows with legs 0.004 and 0.005 lie on either side of the
// threshold: their areas are about 8e-6, degenerate, and 1.25e-5, not degenerate.
TEST(TriangleMeasures, StoredMeasuresOfKnownPoints) {
  // Expected measures are the shortest decimals of the stored doubles; nullptr: not checked.
  const struct {
    Points P;
    const char *SideAB, *SideBC, *SideCA, *HalfPerimeter, *Area;
    bool Degenerate;
  } cases[] = {
      {{"0", "0", "3", "0", "0", "4"}, "3", "5", "4", "6", "6", false},
      {{"0", "0", "72", "75", "0", "75"}, "103.96634070698073", "72", "75", "125.48317035349037", "2700", false},
      {{"0", "0", "1", "1", "2", "2"},
       "1.4142135623730951",
       "1.4142135623730951",
       "2.8284271247461903",
       "2.8284271247461903",
       "0",
       true},
      {{"0", "0", "7", "16", "21", "48"},
       "17.46424919657298",
       "34.92849839314596",
       "52.392747589718944",
       "52.39274758971894",
       "0",
       true},  // radicand below zero
      {{"0", "0", "1", "9", "3", "27"},
       "9.055385138137417",
       "18.110770276274835",
       "27.16615541441225",
       "27.166155414412252",
       nullptr,
       true},
      {{"0", "0", "12", "17", "36", "51"},
       "20.808652046684813",
       "41.617304093369626",
       "62.42595614005443",
       "62.42595614005444",
       nullptr,
       false},
      {{"0", "0", "0.004", "0", "0", "0.004"}, nullptr, nullptr, nullptr, nullptr, nullptr, true},
      {{"0", "0", "0.005", "0", "0", "0.005"}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
      {{"0", "0", "1e6", "0", "0", "1e-10"}, "1e6", "1e6", "1e-10", "1e6", "0", true},
      {{"5", "5", "5", "5", "5", "5"}, "0", "0", "0", "0", "0", true},
      {{"1", "2", "1", "2", "4", "6"}, "0", "5", "5", "5", "0", true},
      {{"0", "0", "1e-200", "0", "0", "1e-200"}, nullptr, nullptr, nullptr, nullptr, "0", true},
      {{"0", "0", "1e154", "0", "0", "1e154"}, nullptr, nullptr, nullptr, nullptr, "5e307", false},
  };
  for (const auto& c : cases) {
    const Points& p = c.P;
    SCOPED_TRACE(testing::Message() << p.AX << ' ' << p.AY << " | " << p.BX << ' ' << p.BY << " | " << p.CX << ' '
                                    << p.CY);
    const Reference::Measures m = Measure(p);
    // ASSERT leaves the whole test here, so the rows after a trapping one are not run; measures
    // past a trap would not be stored and could not be compared.
    ASSERT_EQ(m.Fail, Failure::None);
    const struct {
      double Actual;
      const char* Expected;
    } fields[] = {{m.SideAB, c.SideAB},
                  {m.SideBC, c.SideBC},
                  {m.SideCA, c.SideCA},
                  {m.HalfPerimeter, c.HalfPerimeter},
                  {m.Area, c.Area}};
    for (const auto& f : fields)
      if (f.Expected) {
        // The expected text goes through D as the inputs do, and the bits must agree, so a result
        // one unit off in the last place fails.
        EXPECT_EQ(Bits(f.Actual), Bits(D(f.Expected))) << f.Expected;
      }
    // Checked for every row, even where the area is nullptr: those rows fix the verdict without
    // fixing the area's digits.
    EXPECT_EQ(Reference::IsDegenerate(m.Area), c.Degenerate);
  }
}

TEST(TriangleMeasures, FailsAtTheFirstStepThatTraps) {
  const double inf = std::numeric_limits<double>::infinity();
  // The sides fit a double, but half of 1.9e154 squared is about 1.805e308, above the largest
  // double of about 1.798e308, so storing the area is the step that fails.
  const Points areaTooLarge{"0", "0", "1.9e154", "0", "0", "1.9e154"};
  const Reference::Measures area = Measure(areaTooLarge);
  EXPECT_EQ(area.Fail, Failure::Overflow);
  EXPECT_EQ(area.SideAB, D("1.9e154"));  // every measure before the area is stored

  // The sides are 1.2e308, about 1.7e308 and 1.2e308, each within range. Half their sum is about
  // 2.05e308, which is not, so the failure comes after SideCA is stored.
  const Points halfPerimeterTooLarge{"0", "0", "1.2e308", "0", "0", "1.2e308"};
  const Reference::Measures half = Measure(halfPerimeterTooLarge);
  EXPECT_EQ(half.Fail, Failure::Overflow);
  EXPECT_EQ(half.SideCA, D("1.2e308"));

  const Points sideTooLong{"-1e308", "0", "1e308", "0", "0", "0"};
  // A and B are 2e308 apart, so the first side already overflows.
  EXPECT_EQ(Measure(sideTooLong).Fail, Failure::Overflow);

  // An infinite coordinate: the sides through A are stored as infinities, then p − SideAB traps.
  const Reference::Measures infinite = Reference::ComputeMeasures(inf, 0, 0, 0, 1, 1);
  EXPECT_EQ(infinite.Fail, Failure::InvalidOp);
  EXPECT_EQ(infinite.SideAB, inf);
  // BC does not touch A, so it stays finite: the square root of 2.
  EXPECT_EQ(infinite.SideBC, D("1.4142135623730951"));
  EXPECT_EQ(infinite.SideCA, inf);
  EXPECT_EQ(infinite.HalfPerimeter, inf);

  // Infinite C: p − SideAB is infinite, p − SideBC traps.
  EXPECT_EQ(Reference::ComputeMeasures(0, 0, 1, 1, 0, -inf).Fail, Failure::InvalidOp);
  // The same infinity as X in A and B: A.X − B.X traps in the first side.
  const Reference::Measures first = Reference::ComputeMeasures(inf, 0, inf, 5, 0, 0);
  // Infinity minus the same infinity has no value, which makes this an invalid operation and not
  // an overflow.
  EXPECT_EQ(first.Fail, Failure::InvalidOp);
}

TEST(TriangleMeasures, DegenerateBelowTheExtendedThreshold) {
  const double nearest = D("1e-5");  // about 1.0000000000000000818e-5, above the threshold
  EXPECT_FALSE(Reference::IsDegenerate(nearest));
  // The next double towards zero is already below the threshold, so together with the line above
  // the limit is fixed to one step.
  EXPECT_TRUE(Reference::IsDegenerate(std::nextafter(nearest, 0.0)));
  EXPECT_TRUE(Reference::IsDegenerate(0.0));
  EXPECT_TRUE(Reference::IsDegenerate(-0.0));
  EXPECT_FALSE(Reference::IsDegenerate(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace ReferenceTests
