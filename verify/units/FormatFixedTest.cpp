#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/UPowersOfTen.h"
#include "analyser/UDigitString.h"
#include "analyser/UFormatFixed.h"
#include "verify/cases/Cases.h"

namespace trelvin {
namespace {

using verify::TNumberTextCase;

class NumberText : public testing::TestWithParam<TNumberTextCase> {};

TEST_P(NumberText, IsTheCutDigitStringLaidOut) {
  const TNumberTextCase& c = GetParam();
  EXPECT_EQ(FormatFixed(TExtended::FromBits(c.Value), c.Width, c.Decimals).View(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberText, testing::ValuesIn(verify::LoadNumberTextCases()), verify::TCaseName());

// The number of decimal digits of 2^a for 0 <= a < count, from 2^a held exactly in
// base 10^9 and doubled.
std::vector<int> DigitsOfPowersOfTwo(int count) {
  constexpr std::uint32_t Base = 1'000'000'000;
  std::vector<std::uint32_t> limbs{1};  // least significant first
  std::vector<int> digits(static_cast<std::size_t>(count));
  for (int a = 0; a < count; ++a) {
    int top = 1;
    for (std::uint32_t t = limbs.back(); t >= 10; t /= 10) ++top;
    digits[static_cast<std::size_t>(a)] = 9 * static_cast<int>(limbs.size() - 1) + top;
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint32_t twice = 2 * limb + carry;
      carry = twice >= Base ? 1 : 0;
      limb = twice - carry * Base;
    }
    if (carry != 0) limbs.push_back(carry);
  }
  return digits;
}

// floor(e log10 2) is the largest k with 10^k <= 2^e: the digits of 2^e less one for
// e >= 0, and minus the digits of 2^-e for e < 0, which no power of ten equals. The
// estimate equals it up to |e| = 680 and is at most one nearer zero beyond, over the
// whole range it takes.
TEST(DecimalExponentEstimate, IsTheDecimalExponentOfThePowerOfTwoOrOneNearerZero) {
  struct TEstimate {
    int E, K;
  };
  const TEstimate estimates[] = {
      {0, 0},         {3, 0},           {4, 1},  // only 1 <= 2^e < 16 gives 0
      {-1, -1},       {-4, -2},                  // rounded down, not toward zero
      {680, 204},     {-680, -205},              // the last that are exact
      {681, 204},     {-681, -205},              // the first nearer zero: exactly 205 and -206
      {-4096, -1233},                            // exactly -1234
      {65535, 19727}, {-65535, -19728},          // the ends: exactly 19728 and -19729
  };
  for (const TEstimate& t : estimates) EXPECT_EQ(EstimateDecimalExponent(t.E), t.K) << "e = " << t.E;

  constexpr int Range = 1 << 16;
  const std::vector<int> digits = DigitsOfPowersOfTwo(Range);
  std::string fault;
  for (int e = 1 - Range; e < Range; ++e) {
    const int exact = e >= 0 ? digits[static_cast<std::size_t>(e)] - 1 : -digits[static_cast<std::size_t>(-e)];
    const int estimate = EstimateDecimalExponent(e);
    const int nearerZero = e >= 0 ? exact - 1 : exact + 1;
    if (estimate != exact && (std::abs(e) <= 680 || estimate != nearerZero) && fault.size() < 400)
      fault += " " + std::to_string(e) + ":" + std::to_string(estimate);
  }
  EXPECT_EQ(fault, "") << "exponent:estimate pairs that are wrong";
}

#ifndef NDEBUG
// Where the assertions are live, a call outside its written precondition stops at
// the check that it breaks, before it reads beyond a table or writes beyond a buffer.
struct TViolation {
  const char* Name;
  void (*Call)();
  const char* Check;  // a piece of the failed assertion's text
};

void PrintTo(const TViolation& v, std::ostream* os) { *os << v.Name; }

const TViolation Violations[] = {
    {"CutAtMinusOne", [] { static_cast<void>(CutDigitString(0, -1)); }, "n >= 0"},
    {"RoundAtTheWholeLength", [] { static_cast<void>(RoundDigitString(0, DigitStringLength)); },
     "n < DigitStringLength"},
    {"DigitStringOfSixteen", [] { static_cast<void>(MakeDigitString(TExtended(16))); }, "m < TExtended"},
    {"WriteTwentyDigits",
     [] {
       char out[1 + DigitStringLength];
       WriteDigitString(PowersOfTen64[19], out);
     },
     "c < PowersOfTen64"},
    {"WriteIntoEighteen",
     [] {
       char out[DigitStringLength];
       WriteDigitString(0, out);
     },
     "out.size()"},
    {"NormaliseInfinity",
     [] {
       int exponent;
       static_cast<void>(Normalise(TExtended::Infinity(), exponent));
     },
     "IsFinite"},
    {"EstimateBeyondTheRange", [] { static_cast<void>(EstimateDecimalExponent(1 << 16)); }, "e < 65536"},
    {"ScaleByTheLimit", [] { static_cast<void>(ScaleByPowerOfTen(TExtended(1), PowerOfTenLimit)); },
     "n < PowerOfTenLimit"},
    {"ExponentOfZero", [] { static_cast<void>(BinaryExponent(TExtended(0))); }, "IsFiniteNonzero"},
    {"RoundTwoTo63", [] { static_cast<void>(RoundToInt64(TExtended(0x1p63))); }, "HasMagnitudeBelowTwoTo63"},
};

class PreconditionDeathTest : public testing::TestWithParam<TViolation> {};

TEST_P(PreconditionDeathTest, StopsTheCall) { EXPECT_DEATH(GetParam().Call(), GetParam().Check); }

INSTANTIATE_TEST_SUITE_P(Violations, PreconditionDeathTest, testing::ValuesIn(Violations), verify::TCaseName());
#endif

}  // namespace
}  // namespace trelvin
