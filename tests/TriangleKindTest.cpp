#include <gtest/gtest.h>

#include "UMeasures.h"
#include "UTriangleKind.h"

namespace trelvin {
namespace {

struct TKindCase {
  TPointXY A, B, C;
  TTriangleKind Kind;
};

class TriangleKind : public ::testing::TestWithParam<TKindCase> {};

TEST_P(TriangleKind, IsDecidedFromTheStoredSides) {
  const TKindCase& c = GetParam();
  const TTriangleMeasures measures = ComputeMeasures(c.A, c.B, c.C);
  ASSERT_FALSE(IsDegenerate(measures));
  EXPECT_EQ(ClassifyTriangle(measures), c.Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriangleKind,
    ::testing::Values(
        TKindCase{{0, 0}, {3, 0}, {0, 4}, TTriangleKind::Right},   // at A
        TKindCase{{1, 1}, {4, 5}, {1, 5}, TTriangleKind::Right},   // at C
        TKindCase{{3, 0}, {0, 0}, {0, 4}, TTriangleKind::Right},   // at B
        TKindCase{{0, 0}, {4, 0}, {5, 2}, TTriangleKind::Obtuse},  // at B
        TKindCase{{4, 0}, {0, 0}, {5, 2}, TTriangleKind::Obtuse},  // at A
        TKindCase{{0, 0}, {5, 2}, {4, 0}, TTriangleKind::Obtuse},  // at C
        TKindCase{{0, 0}, {4, 0}, {2, 3}, TTriangleKind::Acute},
        TKindCase{{0, 0}, {2, 0}, {1, 2}, TTriangleKind::Acute},
        TKindCase{{0, 0}, {12, 17}, {36, 51}, TTriangleKind::Obtuse},  // collinear points that pass as a triangle
        TKindCase{{0, 0}, {0.01, 0}, {0, 0.01}, TTriangleKind::Right},
        // The tolerance is absolute: the rounded hypotenuse misses by about 4e-6,
        // 2.5e-4 (below the sum) and 3.6e-3 (above it).
        TKindCase{{0, 0}, {100000, 0}, {0, 100000}, TTriangleKind::Right},
        TKindCase{{0, 0}, {1000000, 0}, {0, 1000000}, TTriangleKind::Acute},
        TKindCase{{0, 0}, {3000000, 0}, {0, 3000000}, TTriangleKind::Obtuse},
        TKindCase{{0, 0}, {1e40, 0}, {0, 1e40}, TTriangleKind::Acute}));

TEST(TriangleKind, ARightAngleWithinEpsilonWinsOverObtuse) {
  // Squares 9, 16 and 25 + 8e-6: the angle at A is slightly obtuse, but within Epsilon.
  TTriangleMeasures m;
  m.SideAB = 3;
  m.SideCA = 4;
  m.SideBC = 5.0000008;
  EXPECT_EQ(ClassifyTriangle(m), TTriangleKind::Right);
  m.SideBC = 5.000002;
  EXPECT_EQ(ClassifyTriangle(m), TTriangleKind::Obtuse);
}

TEST(TriangleKind, WordsAreTheWindows1251Texts) {
  EXPECT_EQ(KindWord(TTriangleKind::Right), "\xEF\xF0\xFF\xEC\xEE\xF3\xE3\xEE\xEB\xFC\xED\xFB\xE9");
  EXPECT_EQ(KindWord(TTriangleKind::Obtuse), "\xF2\xF3\xEF\xEE\xF3\xE3\xEE\xEB\xFC\xED\xFB\xE9");
  EXPECT_EQ(KindWord(TTriangleKind::Acute), "\xEE\xF1\xF2\xF0\xEE\xF3\xE3\xEE\xEB\xFC\xED\xFB\xE9");
}

}  // namespace
}  // namespace trelvin
