/*
 * Checks the altitude results at three depths: the printed line, the heights computed from given
 * measures, and their descending order. The table test runs points through ComputeMeasures,
 * ComputeHeights and WriteHeights, and reads the text back from a memory console. The other two
 * tests skip the console and call ComputeHeights or DescendingHeights directly, so a failure there
 * points at the arithmetic or at the ordering.
 */
#include <gtest/gtest.h>

#include "UHeights.h"
#include "UMeasures.h"
#include "UMemoryConsole.h"

namespace trelvin {
namespace {

struct THeightsCase {
  TPointXY A, B, C;
  const char* Line;
};

class AltitudeLine : public ::testing::TestWithParam<THeightsCase> {};

TEST_P(AltitudeLine, ShowsTheHeightsLargestFirst) {
  testing::TMemoryConsole console;
  testing::UseMemoryConsole(console);
  const THeightsCase& c = GetParam();
  // For the first row the sides are AB 3, BC 5 and CA 4 and the area is 6, so the heights are 4,
  // 2.4 and 3, printed as 4.000 3.000 2.400.
  WriteHeights(ComputeHeights(ComputeMeasures(c.A, c.B, c.C)));
  FlushOutput();
  EXPECT_EQ(console.Output, std::string(c.Line) + "\r\n");
  // EXPECT_EQ lets the test go on after a mismatch, so this reset still runs while the local
  // console is alive.
  ResetConsole();
}

INSTANTIATE_TEST_SUITE_P(Table, AltitudeLine,
                         ::testing::Values(THeightsCase{{0, 0}, {3, 0}, {0, 4}, "4.000 3.000 2.400"},
                                           THeightsCase{{1, 1}, {4, 5}, {1, 5}, "4.000 3.000 2.400"},
                                           THeightsCase{{0, 0}, {4, 0}, {5, 2}, "3.578 2.000 1.486"},
                                           THeightsCase{{0, 0}, {4, 0}, {2, 3}, "3.328 3.328 3.000"},
                                           THeightsCase{{0, 0}, {0.01, 0}, {0, 0.01}, "0.010 0.010 0.007"},
                                           THeightsCase{{0, 0}, {12, 17}, {36, 51}, "0.000 0.000 0.000"},
                                           THeightsCase{
                                               {0, 0}, {1e40, 0}, {0, 1e40}, " 1.0E+0040  1.0E+0040  7.1E+0039"}));

TEST(Heights, AreTwiceTheAreaOverEachSide) {
  TTriangleMeasures m;
  m.SideAB = 3;
  m.SideBC = 5;
  m.SideCA = 4;
  m.Area = 6;
  const THeights h = ComputeHeights(m);
  EXPECT_EQ(h.HeightAB, 4);
  EXPECT_EQ(h.HeightBC, 2.4);
  EXPECT_EQ(h.HeightCA, 3);
}

// Every branch of the order decision, with the heights named by their side.
TEST(Heights, TheOrderNeverIncreases) {
  struct TCase {
    THeights Heights;
    std::array<double, 3> Order;
  };
  const TCase cases[] = {
      {{3, 2, 1}, {3, 2, 1}},  // AB > BC > CA
      {{3, 1, 2}, {3, 2, 1}},  // AB > CA >= BC
      {{2, 1, 3}, {3, 2, 1}},  // CA >= AB > BC
      {{1, 2, 3}, {3, 2, 1}},  // CA > BC >= AB
      {{2, 3, 1}, {3, 2, 1}},  // BC >= AB > CA
      {{1, 3, 2}, {3, 2, 1}},  // BC >= CA >= AB
      {{2, 2, 2}, {2, 2, 2}}, {{1, 2, 2}, {2, 2, 1}}, {{2, 2, 1}, {2, 2, 1}},
  };
  for (const TCase& c : cases) EXPECT_EQ(DescendingHeights(c.Heights), c.Order);
}

}  // namespace
}  // namespace trelvin
