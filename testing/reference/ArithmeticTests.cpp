// Rounding of the extended operations and of stores to double, at the places
// where a model most easily goes wrong: ties, sticky bits, both ends of the range.
#include <gtest/gtest.h>

#include <limits>

#include "DoubleFormat.h"
#include "Extended.h"
#include "PowersOfTen.h"
#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Extended80;
using Reference::Failure;
namespace Detail = Reference::Detail;

// Checks a software model of 80-bit arithmetic bit by bit: add, subtract, multiply, divide, square
// root, comparison, and the passage to double and back. Each table loop runs one operation per row
// and compares the failure first, then the value, which is looked at only when no failure is
// expected. Operands are written as raw fields, with named constants for the common ones. The
// arithmetic works on a decoded form between FromFields and ToFields, so the expected values can
// stay in stored fields.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr Extended80 One{false, 0x3FFF, Top};
constexpr Extended80 Two{false, 0x4000, Top};
// Top | Top >> 1 sets the two highest bits, a significand of 1.5, and the exponent field 0x4000
// doubles it to 3.
constexpr Extended80 Three{false, 0x4000, Top | Top >> 1};
constexpr Extended80 TwoTo64{false, 0x403F, Top};
constexpr Extended80 TwoTo64Plus2{false, 0x403F, Top + 1};
constexpr Extended80 Smallest{false, 0, 1};
constexpr Extended80 LargestFinite{false, 0x7FFE, ~std::uint64_t{0}};
// Infinity has the integer bit set and nothing below it; a nonzero fraction under the same
// exponent makes a NaN.
constexpr Extended80 Infinity{false, 0x7FFF, Top};
constexpr Extended80 MinusInfinity{true, 0x7FFF, Top};
constexpr Extended80 Zero{false, 0, 0};
constexpr Extended80 MinusZero{true, 0, 0};

enum class Op { Add, Subtract, Multiply, Divide };

// One row for a two-operand function. Fail is the expected failure, and an Expected of {} marks
// rows where the value is not compared.
struct BinaryCase {
  const char* What;
  Op Operation;
  Extended80 A, B;
  Failure Fail;
  Extended80 Expected;
};

// Converts the fields once for all four operations, then hands back the rounded result with its
// failure, still in decoded form.
Detail::Rounded Apply(Op op, const Extended80& a, const Extended80& b) {
  const auto x = Detail::FromFields(a);
  const auto y = Detail::FromFields(b);
  switch (op) {
    case Op::Add: return Detail::Add(x, y);
    case Op::Subtract: return Detail::Subtract(x, y);
    case Op::Multiply: return Detail::Multiply(x, y);
    case Op::Divide: return Detail::Divide(x, y);
  }
  // The switch covers all enumerators, so this return serves only a value outside them.
  return {};
}

// Half a unit at the largest finite value is 2^16319, field 0x7FBE: it ties, the odd significand
// goes up and the result overflows, while 2^16318, field 0x7FBD, rounds back down. At the other
// end, 3 units divided by 2 are 1.5 units and tie to 2, and half of one unit ties to 0.
TEST(ExtendedArithmetic, RoundsEachOperationOnceToNearestEven) {
  const BinaryCase cases[] = {
      {"2^64 + 1 ties down to the even 2^64", Op::Add, TwoTo64, One, Failure::None, TwoTo64},
      {"2^64 + 3 ties up to the even 2^64 + 4", Op::Add, TwoTo64Plus2, One, Failure::None, {false, 0x403F, Top + 2}},
      {"a bit below the half breaks the tie", Op::Add, TwoTo64, {false, 0x3FFF, Top + 1}, Failure::None, TwoTo64Plus2},
      {"(2^32 + 1)(2^32 + 3) ties up from an odd significand",
       Op::Multiply,
       {false, 0x401F, Top + (Top >> 32)},
       {false, 0x401F, Top + 3 * (Top >> 32)},
       Failure::None,
       {false, 0x403F, Top + (std::uint64_t{1} << 33) + 2}},
      {"1/3", Op::Divide, One, Three, Failure::None, {false, 0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"2/3", Op::Divide, Two, Three, Failure::None, {false, 0x3FFE, 0xAAAAAAAAAAAAAAAB}},
      {"a far smaller addend is no unit below", Op::Subtract, One, Smallest, Failure::None, One},
      {"a far smaller addend is no unit above", Op::Add, One, Smallest, Failure::None, One},
      {"x − x is +0", Op::Subtract, Three, Three, Failure::None, Zero},
      {"−0 + −0 is −0", Op::Add, MinusZero, MinusZero, Failure::None, MinusZero},
      {"+0 + −0 is +0", Op::Add, Zero, MinusZero, Failure::None, Zero},
      {"the smallest normal halves into a subnormal",
       Op::Divide,
       {false, 1, Top},
       Two,
       Failure::None,
       {false, 0, Top >> 1}},
      {"half the smallest subnormal ties to 0", Op::Divide, Smallest, Two, Failure::None, Zero},
      {"1.5 units ties to 2", Op::Divide, {false, 0, 3}, Two, Failure::None, {false, 0, 2}},
      {"a product far below the range is a signed 0",
       Op::Multiply,
       {true, 0, 1},
       {false, 1, Top},
       Failure::None,
       MinusZero},
      {"the largest finite value plus half a unit ties up and overflows",
       Op::Add,
       LargestFinite,
       {false, 0x7FBE, Top},
       Failure::Overflow,
       {}},
      {"less than half a unit stays finite",
       Op::Add,
       LargestFinite,
       {false, 0x7FBD, Top},
       Failure::None,
       LargestFinite},
      {"doubling the largest finite value overflows", Op::Multiply, LargestFinite, Two, Failure::Overflow, {}},
      {"∞ + ∞", Op::Add, Infinity, Infinity, Failure::None, Infinity},
      {"∞ − finite", Op::Subtract, Infinity, LargestFinite, Failure::None, Infinity},
      {"∞ − ∞", Op::Subtract, Infinity, Infinity, Failure::InvalidOp, {}},
      {"∞ + −∞", Op::Add, Infinity, MinusInfinity, Failure::InvalidOp, {}},
      {"0 × ∞", Op::Multiply, Zero, Infinity, Failure::InvalidOp, {}},
      {"−∞ × 2", Op::Multiply, MinusInfinity, Two, Failure::None, MinusInfinity},
      {"1 ÷ 0", Op::Divide, One, Zero, Failure::ZeroDivide, {}},
      {"0 ÷ 0", Op::Divide, Zero, MinusZero, Failure::InvalidOp, {}},
      {"∞ ÷ ∞", Op::Divide, Infinity, Infinity, Failure::InvalidOp, {}},
      {"1 ÷ −∞", Op::Divide, One, MinusInfinity, Failure::None, MinusZero},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.What);
    const Detail::Rounded r = Apply(c.Operation, c.A, c.B);
    EXPECT_EQ(r.Fail, c.Fail);
    if (c.Fail == Failure::None) {
      EXPECT_EQ(Detail::ToFields(r.Value), c.Expected);
    }
  }
}

// The exact row takes 2^64 to 2^32 with no remainder, while the irrational roots need the
// discarded part to settle the rounding. Negative infinity and −1 are invalid, but −0 passes
// through unchanged.
TEST(ExtendedArithmetic, SquareRootIsCorrectlyRounded) {
  const struct {
    Extended80 Operand;
    Failure Fail;
    Extended80 Expected;
  } cases[] = {
      {Two, Failure::None, {false, 0x3FFF, 0xB504F333F9DE6484}},              // rounded down
      {Three, Failure::None, {false, 0x3FFF, 0xDDB3D742C265539E}},            // rounded up
      {{false, 0x3FFF + 64, Top}, Failure::None, {false, 0x3FFF + 32, Top}},  // exact
      {Smallest, Failure::None, {false, 0x3FFF - 8223, 0xB504F333F9DE6484}},  // √2 · 2^−8223
      {MinusZero, Failure::None, MinusZero},
      {Infinity, Failure::None, Infinity},
      {{true, 0x3FFF, Top}, Failure::InvalidOp, {}},
      {MinusInfinity, Failure::InvalidOp, {}},
  };
  for (const auto& c : cases) {
    const Detail::Rounded r = Detail::SquareRoot(Detail::FromFields(c.Operand));
    EXPECT_EQ(r.Fail, c.Fail);
    if (c.Fail == Failure::None) {
      EXPECT_EQ(Detail::ToFields(r.Value), c.Expected);
    }
  }
}

TEST(ExtendedArithmetic, ComparesValuesExactly) {
  const auto v = [](const Extended80& f) { return Detail::FromFields(f); };
  EXPECT_TRUE(Detail::Compare(v(Zero), v(MinusZero)) == 0);
  // Both values have the same unit, so this pair is told apart by the significand alone, Top − 1
  // against Top.
  EXPECT_TRUE(Detail::Compare(v({false, 0, Top - 1}), v({false, 1, Top})) < 0);  // largest subnormal, smallest normal
  EXPECT_TRUE(Detail::Compare(v({true, 0x3FFF, Top}), v({true, 0x3FFF, Top + 1})) > 0);
  // Negative infinity must lie below even the most negative finite value.
  EXPECT_TRUE(Detail::Compare(v(MinusInfinity), v({true, 0x7FFE, ~std::uint64_t{0}})) < 0);
  EXPECT_TRUE(Detail::Compare(v({false, 0x7FFF, Top + 1}), v(One)) == std::partial_ordering::unordered);
}

// Read backwards, the ten bytes give the field 0x3FEE and then the significand, since x87 memory
// order puts the lowest byte first. The field stands for 2^−17, and the significand, about 1.31,
// brings it to 0.00001.
TEST(ExtendedArithmetic, EpsilonIsTheExtendedValueNearestToOneHundredThousandth) {
  // Bytes in memory order: 23 84 47 1B 47 AC C5 A7 EE 3F.
  EXPECT_EQ(Detail::ToFields(Detail::Epsilon()), (Extended80{false, 0x3FEE, 0xA7C5AC471B478423}));
}

// Below 2^−1022 the spacing of doubles stays at 2^−1074, so fewer than 53 bits are kept. 2^−1075
// is half a step and ties to 0, 3 · 2^−1075 is 1.5 steps and ties to 2, and the lowest significand
// bit on top of 2^−1075 is enough to round up to a full step.
TEST(StoringToDouble, RoundsTo53BitsWithGradualUnderflowAndOverflowsFromTheHalfwayPoint) {
  const double largest = std::numeric_limits<double>::max();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* What;
    Extended80 Value;
    Failure Fail;
    double Expected;
  } cases[] = {
      {"2^1024 − 2^970 overflows", {false, 0x43FE, 0xFFFFFFFFFFFFFC00}, Failure::Overflow, 0},
      {"−(2^1024 − 2^970) overflows", {true, 0x43FE, 0xFFFFFFFFFFFFFC00}, Failure::Overflow, 0},
      {"just below the halfway point", {false, 0x43FE, 0xFFFFFFFFFFFFFBFF}, Failure::None, largest},
      {"1 + 2^−53 ties to 1", {false, 0x3FFF, Top | 1 << 10}, Failure::None, 1.0},
      {"1 + 3·2^−53 ties to 1 + 2^−51", {false, 0x3FFF, Top | 3 << 10}, Failure::None, Decimal("1.0000000000000004")},
      {"1 + 2^−53 + 2^−63 rounds up", {false, 0x3FFF, Top | 1 << 10 | 1}, Failure::None, Decimal("1.0000000000000002")},
      {"2^−1075 ties to 0", PowerOfTwo(-1075), Failure::None, 0.0},
      {"−2^−1075 ties to −0", PowerOfTwo(-1075, true), Failure::None, -0.0},
      {"3·2^−1075 ties to 2^−1073", {false, 16383 - 1074, Top | Top >> 1}, Failure::None, Decimal("1e-323")},
      {"2^−1075 and a bit rounds up to 2^−1074", {false, 16383 - 1075, Top | 1}, Failure::None, Decimal("5e-324")},
      {"an extended subnormal", Smallest, Failure::None, 0.0},
      {"−0", MinusZero, Failure::None, -0.0},
      {"∞", Infinity, Failure::None, infinity},
      {"−∞", MinusInfinity, Failure::None, -infinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const Reference::Stored s = Reference::StoreDouble(c.Value);
    EXPECT_EQ(s.Fail, c.Fail);
    if (c.Fail == Failure::None) {
      EXPECT_EQ(Bits(s.Value), Bits(c.Expected));
    }
  }
}

// FromDouble has no failure to report, and StoreDouble must find nothing to round in a value that
// began as a double.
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
    const Reference::Stored s = Reference::StoreDouble(Reference::FromDouble(v));
    EXPECT_EQ(s.Fail, Failure::None);
    EXPECT_EQ(Bits(s.Value), Bits(v));
  }
  EXPECT_EQ(Reference::FromDouble(Decimal("5e-324")), PowerOfTwo(-1074));
  // The 53 set bits of the largest double move to the top of the 64-bit significand and leave
  // eleven zero bits below.
  EXPECT_EQ(Reference::FromDouble(std::numeric_limits<double>::max()), (Extended80{false, 0x43FE, 0xFFFFFFFFFFFFF800}));
}

}  // namespace
}  // namespace ReferenceTests
