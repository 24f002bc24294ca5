#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ExactValues.h"
#include "UFailures.h"
#include "UMeasures.h"
#include "UPlatform.h"

namespace trelvin {
namespace {

using testing::Decimal;
using testing::SameDouble;

struct TMeasuresCase {
  TPointXY A, B, C;
  const char *SideAB, *SideBC, *SideCA, *HalfPerimeter, *Area;  // shortest decimals of the stored doubles
  bool Degenerate;
};

class Measures : public ::testing::TestWithParam<TMeasuresCase> {};

TEST_P(Measures, AreTheStoredDoublesOfEachStep) {
  const TMeasuresCase& c = GetParam();
  const TTriangleMeasures m = ComputeMeasures(c.A, c.B, c.C);
  EXPECT_TRUE(SameDouble(m.SideAB, Decimal(c.SideAB)));
  EXPECT_TRUE(SameDouble(m.SideBC, Decimal(c.SideBC)));
  EXPECT_TRUE(SameDouble(m.SideCA, Decimal(c.SideCA)));
  EXPECT_TRUE(SameDouble(m.HalfPerimeter, Decimal(c.HalfPerimeter)));
  if (c.Area != nullptr) {
    EXPECT_TRUE(SameDouble(m.Area, Decimal(c.Area)));
  }
  EXPECT_EQ(IsDegenerate(m), c.Degenerate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Measures,
    ::testing::Values(
        TMeasuresCase{{0, 0}, {3, 0}, {0, 4}, "3", "5", "4", "6", "6", false},
        // A square root in double precision throughout would give ...074 for AB.
        TMeasuresCase{{0, 0}, {72, 75}, {0, 75}, "103.96634070698073", "72", "75", "125.48317035349037", "2700", false},
        TMeasuresCase{{0, 0},
                      {1, 1},
                      {2, 2},
                      "1.4142135623730951",
                      "1.4142135623730951",
                      "2.8284271247461903",
                      "2.8284271247461903",
                      "0",
                      true},
        // The half-perimeter falls one unit short of the longest side: the radicand is negative.
        TMeasuresCase{{0, 0},
                      {7, 16},
                      {21, 48},
                      "17.46424919657298",
                      "34.92849839314596",
                      "52.392747589718944",
                      "52.39274758971894",
                      "0",
                      true},
        TMeasuresCase{{0, 0},
                      {1, 9},
                      {3, 27},
                      "9.055385138137417",
                      "18.110770276274835",
                      "27.16615541441225",
                      "27.166155414412252",
                      nullptr,
                      true},
        // Exactly collinear, yet the computed area passes the threshold.
        TMeasuresCase{{0, 0},
                      {12, 17},
                      {36, 51},
                      "20.808652046684813",
                      "41.617304093369626",
                      "62.42595614005443",
                      "62.42595614005444",
                      nullptr,
                      false},
        TMeasuresCase{{0, 0}, {1e6, 0}, {0, 1e-10}, "1e6", "1e6", "1e-10", "1e6", "0", true},
        TMeasuresCase{{5, 5}, {5, 5}, {5, 5}, "0", "0", "0", "0", "0", true},
        TMeasuresCase{{1, 2}, {1, 2}, {4, 6}, "0", "5", "5", "5", "0", true},
        TMeasuresCase{{0, 0},
                      {1e154, 0},
                      {0, 1e154},
                      "1e154",
                      "1.4142135623730951e154",
                      "1e154",
                      "1.7071067811865476e154",
                      "5e307",
                      false}));

TEST(MeasuresNearTheThreshold, FollowTheComputedAreaNotTheExactOne) {
  const TTriangleMeasures small = ComputeMeasures({0, 0}, {0.004, 0}, {0, 0.004});
  EXPECT_NEAR(small.Area, 8.0e-6, 1e-12);
  EXPECT_TRUE(IsDegenerate(small));
  const TTriangleMeasures larger = ComputeMeasures({0, 0}, {0.005, 0}, {0, 0.005});
  EXPECT_NEAR(larger.Area, 1.25e-5, 1e-12);
  EXPECT_FALSE(IsDegenerate(larger));
  const TTriangleMeasures tiny = ComputeMeasures({0, 0}, {1e-200, 0}, {0, 1e-200});
  EXPECT_TRUE(SameDouble(tiny.Area, 0.0));  // about 5e-401: zero when stored, no failure
  EXPECT_NEAR(ComputeMeasures({0, 0}, {1, 9}, {3, 27}).Area, 3.98e-6, 1e-8);
  EXPECT_NEAR(ComputeMeasures({0, 0}, {12, 17}, {36, 51}).Area, 1.96e-5, 1e-7);
}

TEST(Epsilon, IsTheExtendedValueNearestToOneHundredThousandth) {
  const unsigned char expected[10] = {0x23, 0x84, 0x47, 0x1B, 0x47, 0xAC, 0xC5, 0xA7, 0xEE, 0x3F};
  const long double epsilon = Epsilon.Raw();
  EXPECT_EQ(std::memcmp(&epsilon, expected, 10), 0);
}

TEST(Epsilon, SplitsTheDoublesAroundOneHundredThousandth) {
  const double nearest = 1e-5;
  TTriangleMeasures m;
  m.Area = nearest;
  EXPECT_FALSE(IsDegenerate(m));
  m.Area = std::nextafter(nearest, 0.0);
  EXPECT_TRUE(IsDegenerate(m));
  m.Area = -0.0;
  EXPECT_TRUE(IsDegenerate(m));
}

struct TFailingCase {
  TPointXY A, B, C;
  bool Overflow;  // else an invalid operation
};

class FailingMeasures : public ::testing::TestWithParam<TFailingCase> {};

TEST_P(FailingMeasures, RaiseTheirFailure) {
  const TFailingCase& c = GetParam();
  if (c.Overflow)
    EXPECT_THROW(ComputeMeasures(c.A, c.B, c.C), EOverflow);
  else
    EXPECT_THROW(ComputeMeasures(c.A, c.B, c.C), EInvalidOp);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, FailingMeasures,
    ::testing::Values(TFailingCase{{0, 0}, {1.9e154, 0}, {0, 1.9e154}, true},     // storing the area
                      TFailingCase{{0, 0}, {1.2e308, 0}, {0, 1.2e308}, true},     // storing the half-perimeter
                      TFailingCase{{-1e308, 0}, {1e308, 0}, {0, 0}, true},        // storing SideAB
                      TFailingCase{{Infinity, 0}, {0, 0}, {1, 1}, false},         // p less an infinite side
                      TFailingCase{{Infinity, 0}, {Infinity, 5}, {0, 0}, false},  // infinity less infinity in a side
                      TFailingCase{{0, -Infinity}, {1, 1}, {2, -Infinity}, false}));

TEST(FloatingPoint, TheSetUpInstallsExtendedPrecisionAndRoundingToNearest) {
  SetUpFloatingPoint();
  EXPECT_EQ(platform::FloatingPointControlWord(), 0x137F);
  volatile long double one = 1, half = 0x1p-64L;
  EXPECT_NE(one + 2 * half, one);  // 64 significant bits
  EXPECT_EQ(one + half, one);      // a tie goes to even
}

}  // namespace
}  // namespace trelvin
