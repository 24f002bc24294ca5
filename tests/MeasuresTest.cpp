/*
 * Checks ComputeMeasures, the decision IsDegenerate makes and the constant Epsilon. A loaded case
 * names its outcome: the two failures must throw, while the others go on to a comparison of the
 * fields and of the degenerate flag. On x86 a last test lets the processor's own sums show the
 * precision that SetUpFloatingPoint installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Cases.h"
#include "ExactValues.h"
#include "UFailures.h"
#include "UFloatingPoint.h"
#include "UMeasures.h"
#include "X87State.h"

namespace trelvin {
namespace {

using testing::SameDouble;
using testing::TMeasuresCase;
using testing::TMeasuresOutcome;

class Measures : public ::testing::TestWithParam<TMeasuresCase> {};

TEST_P(Measures, AreTheStoredDoublesOfEachStep) {
  const TMeasuresCase& c = GetParam();
  const TPointXY a{c.A.X, c.A.Y}, b{c.B.X, c.B.Y}, p{c.C.X, c.C.Y};
  // A failing case returns from inside the switch, because a throwing call leaves no measures to
  // compare. Triangle and Degenerate share the code below and differ only in the final flag.
  switch (c.Outcome) {
    case TMeasuresOutcome::Overflow: EXPECT_THROW(ComputeMeasures(a, b, p), EOverflow); return;
    case TMeasuresOutcome::InvalidOp: EXPECT_THROW(ComputeMeasures(a, b, p), EInvalidOp); return;
    case TMeasuresOutcome::Triangle:
    case TMeasuresOutcome::Degenerate: break;
  }
  const TTriangleMeasures m = ComputeMeasures(a, b, p);
  // An expected value is optional: a field for which the case gives none is skipped.
  const std::pair<double, std::optional<double>> fields[] = {{m.SideAB, c.SideAB},
                                                             {m.SideBC, c.SideBC},
                                                             {m.SideCA, c.SideCA},
                                                             {m.HalfPerimeter, c.HalfPerimeter},
                                                             {m.Area, c.Area}};
  for (const auto& [actual, expected] : fields)
    if (expected) {
      EXPECT_TRUE(SameDouble(actual, *expected));
    }
  EXPECT_EQ(IsDegenerate(m), c.Outcome == TMeasuresOutcome::Degenerate);
}

INSTANTIATE_TEST_SUITE_P(Cases, Measures, ::testing::ValuesIn(testing::LoadMeasuresCases()), testing::TCaseName());

TEST(Epsilon, IsTheExtendedValueNearestToOneHundredThousandth) {
  unsigned char bytes[10];
  // The raw bytes are compared because a conversion to double would round to 53 bits and hide a
  // difference in the lowest bits of the significand.
  Epsilon.Bits().ToBytes(bytes);
  const unsigned char expected[10] = {0x23, 0x84, 0x47, 0x1B, 0x47, 0xAC, 0xC5, 0xA7, 0xEE, 0x3F};
  EXPECT_TRUE(std::equal(bytes, bytes + 10, expected));
}

TEST(Epsilon, SplitsTheDoublesAroundOneHundredThousandth) {
  const double nearest = 1e-5;
  TTriangleMeasures m;
  m.Area = nearest;
  EXPECT_FALSE(IsDegenerate(m));
  // This is the adjacent double toward zero. The answer changes between the two, so no double lies
  // between them to be left undecided.
  m.Area = std::nextafter(nearest, 0.0);
  EXPECT_TRUE(IsDegenerate(m));
  m.Area = -0.0;
  EXPECT_TRUE(IsDegenerate(m));
}

#if defined(__x86_64__) || defined(__i386__)
// The processor's own extended arithmetic, which the hardware format computes in.
TEST(FloatingPoint, TheSetUpInstallsExtendedPrecisionAndRoundingToNearest) {
  SetUpFloatingPoint();
  EXPECT_EQ(testing::FloatingPointControlWord(), 0x137F);
  // Volatile keeps the compiler from folding the sums, so the installed control word decides them.
  // Just above 1, values with 64 significant bits are 2^-63 apart, which is 2 * half; at 53 bits
  // that sum would round back to 1.
  volatile long double one = 1, half = 0x1p-64L;
  EXPECT_NE(one + 2 * half, one);  // 64 significant bits
  EXPECT_EQ(one + half, one);      // a tie goes to even
}
#endif

}  // namespace
}  // namespace trelvin
