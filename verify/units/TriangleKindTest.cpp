#include <gtest/gtest.h>

#include "core/UMeasures.h"
#include "analyser/UTriangleKind.h"
#include "verify/cases/Cases.h"

namespace trelvin {
namespace {

using verify::KindOf;
using verify::TKindCase;
using verify::TSidesKindCase;
using verify::TTriangleCase;

class KindOfPoints : public testing::TestWithParam<TTriangleCase> {};

TEST_P(KindOfPoints, IsDecidedFromTheStoredSides) {
  const TTriangleCase& c = GetParam();
  const TTriangleMeasures measures = ComputeMeasures({c.A.X, c.A.Y}, {c.B.X, c.B.Y}, {c.C.X, c.C.Y});
  ASSERT_EQ(IsDegenerate(measures), c.Kind == TKindCase::None);
  if (c.Kind != TKindCase::None) {
    EXPECT_EQ(ClassifyTriangle(measures), KindOf<TTriangleKind>(c.Kind));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KindOfPoints, testing::ValuesIn(verify::LoadTriangleCases()), verify::TCaseName());

class KindOfSides : public testing::TestWithParam<TSidesKindCase> {};

TEST_P(KindOfSides, FollowsTheTestsInOrder) {
  const TSidesKindCase& c = GetParam();
  TTriangleMeasures measures;
  measures.SideAB = c.SideAB;
  measures.SideBC = c.SideBC;
  measures.SideCA = c.SideCA;
  EXPECT_EQ(ClassifyTriangle(measures), KindOf<TTriangleKind>(c.Kind));
}

INSTANTIATE_TEST_SUITE_P(Cases, KindOfSides, testing::ValuesIn(verify::LoadSidesKindCases()), verify::TCaseName());

}  // namespace
}  // namespace trelvin
