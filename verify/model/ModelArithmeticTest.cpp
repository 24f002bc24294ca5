// Rounding of the extended operations and of stores to double, at the places
// where a model most easily goes wrong: ties, sticky bits, both ends of the range.
#include <gtest/gtest.h>

#include <limits>

#include "verify/model/DoubleFormat.h"
#include "verify/model/Extended.h"
#include "verify/model/PowersOfTen.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

// Checks the extended operations and the store to double against exact bit patterns. Operands are
// written as a sign, a biased exponent and a 64-bit significand; the arithmetic tests decode them
// with FromFields, apply one operation and encode the result with ToFields, so both conversions
// are exercised as well. The constants below serve as operands and as expected results across the
// tables. Where a table has an outcome column, the outcome is checked for every row but the value
// only for None, since a trapping row has no result to compare.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr TExtendedBits One{false, 0x3FFF, Top};
constexpr TExtendedBits Two{false, 0x4000, Top};
// Bits 63 and 62 make 1.5, and 0x4000 is one above the bias 0x3FFF, so the value is 1.5 × 2.
constexpr TExtendedBits Three{false, 0x4000, Top | Top >> 1};
constexpr TExtendedBits TwoTo64{false, 0x403F, Top};
// From 2^64 on, neighbouring values are 2 apart, so one more in the last place adds 2, and adding
// 1 lands exactly halfway.
constexpr TExtendedBits TwoTo64Plus2{false, 0x403F, Top + 1};
// A biased exponent of 0 with bit 63 clear is a subnormal, here a single unit of 2^−16445.
constexpr TExtendedBits Smallest{false, 0, 1};
constexpr TExtendedBits LargestFinite{false, 0x7FFE, ~std::uint64_t{0}};
constexpr TExtendedBits Infinity{false, 0x7FFF, Top};
constexpr TExtendedBits MinusInfinity{true, 0x7FFF, Top};
constexpr TExtendedBits Zero{false, 0, 0};
constexpr TExtendedBits MinusZero{true, 0, 0};

enum class TOp { Add, Subtract, Multiply, Divide };

struct TBinaryCase {
  const char* What;
  TOp Operation;
  TExtendedBits A, B;
  TOutcome Outcome;
  TExtendedBits Expected;
};

detail::TRounded Apply(TOp op, const TExtendedBits& a, const TExtendedBits& b) {
  const auto x = detail::FromFields(a);
  const auto y = detail::FromFields(b);
  switch (op) {
    case TOp::Add: return detail::Add(x, y);
    case TOp::Subtract: return detail::Subtract(x, y);
    case TOp::Multiply: return detail::Multiply(x, y);
    case TOp::Divide: return detail::Divide(x, y);
  }
  // Reached only by a value outside the four enumerators, since each case above returns.
  return {};
}

// Many rows sit just on or beside a rounding boundary. For example, (2^32 + 1)(2^32 + 3) is 2^64 +
// 2^34 + 3; with values 2 apart, the 3 lies halfway between 2 and 4. The lower neighbour has the
// odd significand Top + 2^33 + 1, so the tie goes up to Top + 2^33 + 2.
TEST(ExtendedArithmetic, RoundsEachOperationOnceToNearestEven) {
  const TBinaryCase cases[] = {
      {"2^64 + 1 ties down to the even 2^64", TOp::Add, TwoTo64, One, TOutcome::None, TwoTo64},
      {"2^64 + 3 ties up to the even 2^64 + 4", TOp::Add, TwoTo64Plus2, One, TOutcome::None, {false, 0x403F, Top + 2}},
      {"a bit below the half breaks the tie",
       TOp::Add,
       TwoTo64,
       {false, 0x3FFF, Top + 1},
       TOutcome::None,
       TwoTo64Plus2},
      {"(2^32 + 1)(2^32 + 3) ties up from an odd significand",
       TOp::Multiply,
       {false, 0x401F, Top + (Top >> 32)},
       {false, 0x401F, Top + 3 * (Top >> 32)},
       TOutcome::None,
       {false, 0x403F, Top + (std::uint64_t{1} << 33) + 2}},
      {"1/3", TOp::Divide, One, Three, TOutcome::None, {false, 0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"2/3", TOp::Divide, Two, Three, TOutcome::None, {false, 0x3FFE, 0xAAAAAAAAAAAAAAAB}},
      {"a far smaller addend is no unit below", TOp::Subtract, One, Smallest, TOutcome::None, One},
      {"a far smaller addend is no unit above", TOp::Add, One, Smallest, TOutcome::None, One},
      {"x − x is +0", TOp::Subtract, Three, Three, TOutcome::None, Zero},
      {"−0 + −0 is −0", TOp::Add, MinusZero, MinusZero, TOutcome::None, MinusZero},
      {"+0 + −0 is +0", TOp::Add, Zero, MinusZero, TOutcome::None, Zero},
      {"the smallest normal halves into a subnormal",
       TOp::Divide,
       {false, 1, Top},
       Two,
       TOutcome::None,
       {false, 0, Top >> 1}},
      {"half the smallest subnormal ties to 0", TOp::Divide, Smallest, Two, TOutcome::None, Zero},
      {"1.5 units ties to 2", TOp::Divide, {false, 0, 3}, Two, TOutcome::None, {false, 0, 2}},
      {"a product far below the range is a signed 0",
       TOp::Multiply,
       {true, 0, 1},
       {false, 1, Top},
       TOutcome::None,
       MinusZero},
      {"the largest finite value plus half a unit ties up and overflows",
       TOp::Add,
       LargestFinite,
       {false, 0x7FBE, Top},
       TOutcome::Overflow,
       {}},
      {"less than half a unit stays finite",
       TOp::Add,
       LargestFinite,
       {false, 0x7FBD, Top},
       TOutcome::None,
       LargestFinite},
      {"doubling the largest finite value overflows", TOp::Multiply, LargestFinite, Two, TOutcome::Overflow, {}},
      {"∞ + ∞", TOp::Add, Infinity, Infinity, TOutcome::None, Infinity},
      {"∞ − finite", TOp::Subtract, Infinity, LargestFinite, TOutcome::None, Infinity},
      {"∞ − ∞", TOp::Subtract, Infinity, Infinity, TOutcome::InvalidOp, {}},
      {"∞ + −∞", TOp::Add, Infinity, MinusInfinity, TOutcome::InvalidOp, {}},
      {"0 × ∞", TOp::Multiply, Zero, Infinity, TOutcome::InvalidOp, {}},
      {"−∞ × 2", TOp::Multiply, MinusInfinity, Two, TOutcome::None, MinusInfinity},
      {"1 ÷ 0", TOp::Divide, One, Zero, TOutcome::ZeroDivide, {}},
      {"0 ÷ 0", TOp::Divide, Zero, MinusZero, TOutcome::InvalidOp, {}},
      {"∞ ÷ ∞", TOp::Divide, Infinity, Infinity, TOutcome::InvalidOp, {}},
      {"1 ÷ −∞", TOp::Divide, One, MinusInfinity, TOutcome::None, MinusZero},
  };
  for (const TBinaryCase& c : cases) {
    SCOPED_TRACE(c.What);
    const detail::TRounded r = Apply(c.Operation, c.A, c.B);
    EXPECT_EQ(r.Outcome, c.Outcome);
    if (c.Outcome == TOutcome::None) {
      // The encoded fields are compared because Compare holds −0 equal to +0 and would miss a zero
      // with the wrong sign.
      EXPECT_EQ(detail::ToFields(r.Value), c.Expected);
    }
  }
}

// There are no tie rows because a root cannot be a tie: an odd 65-bit root would have a square far
// too long for a 64-bit significand. The smallest subnormal has an odd exponent, so it is taken as
// 2 × 2^−16446, which gives the same significand as √2.
TEST(ExtendedArithmetic, SquareRootIsCorrectlyRounded) {
  const struct {
    TExtendedBits Operand;
    TOutcome Outcome;
    TExtendedBits Expected;
  } cases[] = {
      {Two, TOutcome::None, {false, 0x3FFF, 0xB504F333F9DE6484}},              // rounded down
      {Three, TOutcome::None, {false, 0x3FFF, 0xDDB3D742C265539E}},            // rounded up
      {{false, 0x3FFF + 64, Top}, TOutcome::None, {false, 0x3FFF + 32, Top}},  // exact
      {Smallest, TOutcome::None, {false, 0x3FFF - 8223, 0xB504F333F9DE6484}},  // √2 · 2^−8223
      {MinusZero, TOutcome::None, MinusZero},
      {Infinity, TOutcome::None, Infinity},
      {{true, 0x3FFF, Top}, TOutcome::InvalidOp, {}},
      {MinusInfinity, TOutcome::InvalidOp, {}},
  };
  for (const auto& c : cases) {
    const detail::TRounded r = detail::SquareRoot(detail::FromFields(c.Operand));
    EXPECT_EQ(r.Outcome, c.Outcome);
    if (c.Outcome == TOutcome::None) {
      EXPECT_EQ(detail::ToFields(r.Value), c.Expected);
    }
  }
}

TEST(ExtendedArithmetic, ComparesValuesExactly) {
  const auto v = [](const TExtendedBits& f) { return detail::FromFields(f); };
  EXPECT_TRUE(detail::Compare(v(Zero), v(MinusZero)) == 0);
  // Biased exponents 0 and 1 share the unit 2^−16445, so this compares 2^63 − 1 units with 2^63.
  EXPECT_TRUE(detail::Compare(v({false, 0, Top - 1}), v({false, 1, Top})) < 0);  // largest subnormal, smallest normal
  // Among negative values the larger significand is the smaller number: −1 lies above −(1 +
  // 2^−63).
  EXPECT_TRUE(detail::Compare(v({true, 0x3FFF, Top}), v({true, 0x3FFF, Top + 1})) > 0);
  EXPECT_TRUE(detail::Compare(v(MinusInfinity), v({true, 0x7FFE, ~std::uint64_t{0}})) < 0);
  // A NaN makes <, > and == 0 all false, so the ordering itself has to be compared with unordered.
  EXPECT_TRUE(detail::Compare(v({false, 0x7FFF, Top + 1}), v(One)) == std::partial_ordering::unordered);
}

// The exponent is 17 below the bias, so the value is 1.31072 × 2^−17. The low bits matter: rounded
// to a double, the significand would end in 8800 instead of 8423 and the value would be larger.
TEST(ExtendedArithmetic, EpsilonIsTheExtendedValueNearestToOneHundredThousandth) {
  // Bytes in memory order: 23 84 47 1B 47 AC C5 A7 EE 3F.
  EXPECT_EQ(detail::ToFields(detail::Epsilon()), (TExtendedBits{false, 0x3FEE, 0xA7C5AC471B478423}));
}

// A double keeps 53 of the 64 significand bits, so the low 11 are dropped and 1 << 10 is exactly
// half a unit. The largest double ends in F800; FC00 is halfway to 2^1024 and the tie goes up, out
// of range, while FBFF still rounds down. Below the normal range the unit stays at 2^−1074, which
// makes 2^−1075 a tie. An infinity is stored as it is, without a trap.
TEST(StoringToDouble, RoundsTo53BitsWithGradualUnderflowAndOverflowsFromTheHalfwayPoint) {
  const double largest = std::numeric_limits<double>::max();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* What;
    TExtendedBits Value;
    TOutcome Outcome;
    double Expected;
  } cases[] = {
      {"2^1024 − 2^970 overflows", {false, 0x43FE, 0xFFFFFFFFFFFFFC00}, TOutcome::Overflow, 0},
      {"−(2^1024 − 2^970) overflows", {true, 0x43FE, 0xFFFFFFFFFFFFFC00}, TOutcome::Overflow, 0},
      {"just below the halfway point", {false, 0x43FE, 0xFFFFFFFFFFFFFBFF}, TOutcome::None, largest},
      {"1 + 2^−53 ties to 1", {false, 0x3FFF, Top | 1 << 10}, TOutcome::None, 1.0},
      {"1 + 3·2^−53 ties to 1 + 2^−51", {false, 0x3FFF, Top | 3 << 10}, TOutcome::None, Decimal("1.0000000000000004")},
      {"1 + 2^−53 + 2^−63 rounds up",
       {false, 0x3FFF, Top | 1 << 10 | 1},
       TOutcome::None,
       Decimal("1.0000000000000002")},
      {"2^−1075 ties to 0", PowerOfTwo(-1075), TOutcome::None, 0.0},
      {"−2^−1075 ties to −0", PowerOfTwo(-1075, true), TOutcome::None, -0.0},
      {"3·2^−1075 ties to 2^−1073", {false, 16383 - 1074, Top | Top >> 1}, TOutcome::None, Decimal("1e-323")},
      {"2^−1075 and a bit rounds up to 2^−1074", {false, 16383 - 1075, Top | 1}, TOutcome::None, Decimal("5e-324")},
      {"an extended subnormal", Smallest, TOutcome::None, 0.0},
      {"−0", MinusZero, TOutcome::None, -0.0},
      {"∞", Infinity, TOutcome::None, infinity},
      {"−∞", MinusInfinity, TOutcome::None, -infinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const reference::TStored s = reference::StoreDouble(c.Value);
    EXPECT_EQ(s.Outcome, c.Outcome);
    if (c.Outcome == TOutcome::None) {
      // Compared through Bits because −0.0 == 0.0 would let a lost sign pass.
      EXPECT_EQ(Bits(s.Value), Bits(c.Expected));
    }
  }
}

// Every finite double fits the extended format without rounding, so storing the widened value must
// give back the same bits, the sign of zero included. Subnormal doubles are the delicate case:
// they become normal extended values.
TEST(StoringToDouble, WideningIsExactAndRoundTrips) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           Decimal("0.1"),
                           Decimal("-2.5e-310"),
                           Decimal("5e-324"),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::infinity()};
  for (const double v : values) {
    const reference::TStored s = reference::StoreDouble(reference::FromDouble(v));
    EXPECT_EQ(s.Outcome, TOutcome::None);
    EXPECT_EQ(Bits(s.Value), Bits(v));
  }
  EXPECT_EQ(reference::FromDouble(Decimal("5e-324")), PowerOfTwo(-1074));
  // The 53 one bits move to the top of the significand and the 11 below them are zero, hence the
  // ending F800.
  EXPECT_EQ(reference::FromDouble(std::numeric_limits<double>::max()),
            (TExtendedBits{false, 0x43FE, 0xFFFFFFFFFFFFF800}));
}

}  // namespace
}  // namespace trelvin::reference
