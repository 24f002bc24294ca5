#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/UFailures.h"
#include "core/UMeasures.h"
#include "verify/cases/Cases.h"
#include "verify/cases/ExactValues.h"
#include "verify/cases/ExtendedHex.h"

namespace trelvin {
namespace {

using verify::FormatExtendedHex;
using verify::SameDouble;
using verify::TMeasuresCase;
using verify::TMeasuresOutcome;

class Measures : public testing::TestWithParam<TMeasuresCase> {};

TEST_P(Measures, AreTheStoredDoublesOfEachStep) {
  const TMeasuresCase& c = GetParam();
  const TPointXY a{c.A.X, c.A.Y}, b{c.B.X, c.B.Y}, p{c.C.X, c.C.Y};
  switch (c.Outcome) {
    case TMeasuresOutcome::Overflow: EXPECT_THROW(ComputeMeasures(a, b, p), EOverflow); return;
    case TMeasuresOutcome::InvalidOp: EXPECT_THROW(ComputeMeasures(a, b, p), EInvalidOp); return;
    case TMeasuresOutcome::Triangle:
    case TMeasuresOutcome::Degenerate: break;
  }
  const TTriangleMeasures m = ComputeMeasures(a, b, p);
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

INSTANTIATE_TEST_SUITE_P(Cases, Measures, testing::ValuesIn(verify::LoadMeasuresCases()), verify::TCaseName());

// Epsilon is S·2^(e−63) with e its unbiased exponent. 10^−5 lies inside the binade
// [2^−17, 2^−16), where a unit in the last place is 2^−80; so Epsilon is the value
// nearest to it when e = −17 and |S·2^−80 − 10^−5| ≤ 2^−81, that is, when
// |S·10^5 − 2^80| ≤ 10^5 / 2, with an even S at exactly half (a tie goes to even).
// The product S·10^5 < 2^81 is worked out exactly, in two 64-bit words.
TEST(Epsilon, IsTheExtendedValueNearestToOneHundredThousandth) {
  const TExtendedBits bits = Epsilon.Bits();
  ASSERT_FALSE(bits.Negative);
  ASSERT_EQ(bits.BinaryExponent(), -17);
  ASSERT_NE(bits.Significand & TExtendedBits::IntegerBit, 0u);
  constexpr std::uint64_t Scale = 100000, Low32 = 0xFFFFFFFF;
  static_assert(Scale >= 1 << 16 && Scale < 1 << 17, "10^-5 lies in [2^-17, 2^-16)");
  const std::uint64_t low = (bits.Significand & Low32) * Scale, high = (bits.Significand >> 32) * Scale;
  const std::uint64_t productLow = low + (high << 32);
  const std::uint64_t productHigh = (high >> 32) + (productLow < low ? 1 : 0);
  // The distance from 2^80 = 2^16·2^64: above it the high word is 2^16, below it 2^16 − 1.
  std::uint64_t distance;
  if (productHigh == std::uint64_t{1} << 16)
    distance = productLow;
  else if (productHigh == (std::uint64_t{1} << 16) - 1 && productLow != 0)
    distance = 0 - productLow;
  else
    FAIL() << "S·10^5 is more than 2^64 away from 2^80: " << FormatExtendedHex(bits);
  EXPECT_TRUE(distance < Scale / 2 || (distance == Scale / 2 && bits.Significand % 2 == 0))
      << FormatExtendedHex(bits) << " is " << distance << "/100000 of a unit in the last place from 10^-5";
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

}  // namespace
}  // namespace trelvin
