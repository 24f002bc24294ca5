#include <gtest/gtest.h>

#include <vector>

#include "core/UMeasures.h"
#include "analyser/UHeights.h"
#include "verify/cases/Cases.h"
#include "verify/support/UMemoryConsole.h"

namespace trelvin {
namespace {

// The cases whose points span a triangle, the only ones with an altitude line.
std::vector<verify::TTriangleCase> Triangles() {
  std::vector<verify::TTriangleCase> triangles;
  for (const verify::TTriangleCase& c : verify::LoadTriangleCases())
    if (c.Kind != verify::TKindCase::None) triangles.push_back(c);
  return triangles;
}

class AltitudeLine : public testing::TestWithParam<verify::TTriangleCase> {};

TEST_P(AltitudeLine, ShowsTheHeightsLargestFirst) {
  verify::TMemoryConsole console;
  verify::UseMemoryConsole(console);
  const verify::TTriangleCase& c = GetParam();
  WriteHeights(ComputeHeights(ComputeMeasures({c.A.X, c.A.Y}, {c.B.X, c.B.Y}, {c.C.X, c.C.Y})));
  FlushOutput();
  EXPECT_EQ(console.Output, c.AltitudeLine + "\r\n");
  ResetConsole();
}

INSTANTIATE_TEST_SUITE_P(Cases, AltitudeLine, testing::ValuesIn(Triangles()), verify::TCaseName());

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
