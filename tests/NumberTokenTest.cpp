#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ExactValues.h"
#include "UFailures.h"
#include "UNumberToken.h"

namespace trelvin {
namespace {

using testing::SameExtended;

constexpr long double Infinity = std::numeric_limits<long double>::infinity();

struct TWellFormed {
  const char* Token;
  long double Value;
};

class WellFormedToken : public ::testing::TestWithParam<TWellFormed> {};

TEST_P(WellFormedToken, HasItsValue) {
  TExtended value;
  ASSERT_TRUE(ValueOfNumberToken(GetParam().Token, value));
  EXPECT_TRUE(SameExtended(value.Raw(), GetParam().Value));
}

INSTANTIATE_TEST_SUITE_P(Syntax, WellFormedToken,
                         ::testing::Values(TWellFormed{"12", 12}, TWellFormed{"-3.25", -3.25L}, TWellFormed{"+7", 7},
                                           TWellFormed{".5", 0.5L}, TWellFormed{"5.", 5}, TWellFormed{".", 0},
                                           TWellFormed{"1e3", 1000}, TWellFormed{"1E+3", 1000},
                                           TWellFormed{"1e+003", 1000}, TWellFormed{"2.5e-2", 0.025L},
                                           TWellFormed{"e5", 0}, TWellFormed{"000012", 12}, TWellFormed{"-0", -0.0L},
                                           TWellFormed{"-.e7", -0.0L}, TWellFormed{"+.", 0},
                                           // 0.1 is 1 / 10 rounded once; 1.5e-1 is 15 / 100.
                                           TWellFormed{"0.1", 0.1L}, TWellFormed{"1.5e-1", 0.15L},
                                           // 20 digits: the accumulation v * 10 + d rounds once the value passes 2^64.
                                           TWellFormed{"18446744073709551617", 18446744073709551616.0L},
                                           TWellFormed{"18446744073709551619", 18446744073709551620.0L}));

// The scale N = e - k applied as 10^a, 10^(32b), 10^(512c), each rounded.
INSTANTIATE_TEST_SUITE_P(
    Scaling, WellFormedToken,
    ::testing::Values(TWellFormed{"0e5119", 0}, TWellFormed{"0e5120", Infinity}, TWellFormed{"-0e5120", -Infinity},
                      TWellFormed{"1e5120", Infinity}, TWellFormed{"1e-5119", 0}, TWellFormed{"1e-5120", 0},
                      TWellFormed{"123456789e-5119", 0}, TWellFormed{"1e27", 1e27L}, TWellFormed{"25e-1", 2.5L},
                      // 12345 * 10^(-33) is divided by 10^1, then by 10^32: two roundings.
                      TWellFormed{"12345e-33", (12345.0L / 10.0L) / 1e32L},
                      // The exponent saturates instead of wrapping around.
                      TWellFormed{"1e2147483648", Infinity}, TWellFormed{"1e99999999999999999999", Infinity},
                      TWellFormed{"1e-2147483649", 0}, TWellFormed{"1e-99999999999999999999", 0},
                      TWellFormed{"0.0000000001e2147483647", Infinity}));

TEST(NumberToken, MalformedTokensAreRejected) {
  for (const char* token :
       {"+",     "-",   "1e",   "1e+", "E",   "e",   "e-",    "1,5", "1.2.3", "1e5.5", "--1", "+-1",
        "12abc", "$10", "0x10", "inf", "nan", "1d5", "1e5e5", "1.e", "..",    "5-",    "1+1", "\xC0"}) {
    TExtended value;
    EXPECT_FALSE(ValueOfNumberToken(token, value)) << token;
  }
}

TEST(NumberToken, ScalingBeyondTheExtendedRangeOverflows) {
  for (const char* token : {"1e4933", "1.1898e4932", "1e5119", "-1e5119", "99999999999999999999e4913"}) {
    TExtended value;
    EXPECT_THROW(ValueOfNumberToken(token, value), EOverflow) << token;
  }
  TExtended largest;
  ASSERT_TRUE(ValueOfNumberToken("1.1897e4932", largest));
  EXPECT_TRUE(largest.IsFinite());
}

}  // namespace
}  // namespace trelvin
