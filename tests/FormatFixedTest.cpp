/*
 * Checks the text FormatFixed lays out against loaded cases and, in builds without NDEBUG, checks
 * that calls outside their preconditions die at an assertion. Each row of the violation table
 * holds one bad call and a piece of the assertion text it must produce. A parameterised death test
 * makes one call per row.
 */
#include <gtest/gtest.h>

#include "Cases.h"
#include "UDigitString.h"
#include "UFormatFixed.h"
#include "UPowersOfTen.h"

namespace trelvin {
namespace {

using testing::TNumberTextCase;

class NumberText : public ::testing::TestWithParam<TNumberTextCase> {};

TEST_P(NumberText, IsTheCutDigitStringLaidOut) {
  const TNumberTextCase& c = GetParam();
  EXPECT_EQ(FormatFixed(TExtended::FromBits(c.Value), c.Width, c.Decimals).View(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberText, ::testing::ValuesIn(testing::LoadNumberTextCases()), testing::TCaseName());

#ifndef NDEBUG
// Where the assertions are live, a call outside its written precondition stops at
// the check that it breaks, before it reads beyond a table or writes beyond a buffer.
struct TViolation {
  const char* Name;
  void (*Call)();
  const char* Check;  // a piece of the failed assertion's text
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const TViolation& v, std::ostream* os) { *os << v.Name; }

// Lambdas without captures convert to plain function pointers, so a row can't depend on outside
// state. Some arguments sit exactly on the excluded limit: 1 << 16 is 65536, the first value to
// fail e < 65536.
const TViolation Violations[] = {
    {"CutAtMinusOne", [] { static_cast<void>(CutDigitString(0, -1)); }, "n >= 0"},
    {"RoundAtTheWholeLength", [] { static_cast<void>(RoundDigitString(0, DigitStringLength)); },
     "n < DigitStringLength"},
    {"DigitStringOfSixteen", [] { static_cast<void>(MakeDigitString(TExtended(16))); }, "m < TExtended"},
    {"WriteTwentyDigits",
     [] {
       // This buffer is one char longer than the next row's, so that the value is what breaks the
       // rule.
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

class PreconditionDeathTest : public ::testing::TestWithParam<TViolation> {};

// The call runs in a child process, and Check is searched for as a regular expression in its error
// output. Dying at a different assertion therefore fails the test too.
TEST_P(PreconditionDeathTest, StopsTheCall) { EXPECT_DEATH(GetParam().Call(), GetParam().Check); }

INSTANTIATE_TEST_SUITE_P(Violations, PreconditionDeathTest, ::testing::ValuesIn(Violations), testing::TCaseName());
#endif

}  // namespace
}  // namespace trelvin
