// Number tokens: which are well formed, and the extended value each one reads as.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Extended80;
using Reference::Failure;
using Reference::ValueOfToken;

// The double a well-formed token is stored as.
double Stored(const char* token) {
  const Reference::TokenValue v = ValueOfToken(token);
  EXPECT_EQ(v.Fail, Failure::None) << token;
  const Reference::Stored s = Reference::StoreDouble(v.Value);
  EXPECT_EQ(s.Fail, Failure::None) << token;
  return s.Value;
}

TEST(NumberToken, WellFormedTokensReadAsTheirValue) {
  const struct {
    const char* Token;
    double Value;
  } cases[] = {
      {"12", 12},
      {"-3.25", -3.25},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {".", 0},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1e+003", 1000},
      {"2.5e-2", D("0.025")},
      {"e5", 0},
      {"000012", 12},
      {"-0", -0.0},
      {"-.e7", -0.0},
      {"+E-0", 0},
      {"1e-400", 0},
      {"-1e-400", -0.0},
      {"1e5120", std::numeric_limits<double>::infinity()},
      {"-1e5120", -std::numeric_limits<double>::infinity()},
      {"2.4703282292062328e-324", D("5e-324")},                        // above half the smallest subnormal double
      {"2.4703282292062327e-324", 0},                                  // below it
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},  // just below the overflow point
  };
  for (const auto& c : cases) EXPECT_EQ(Bits(Stored(c.Token)), Bits(c.Value)) << c.Token;
}

TEST(NumberToken, MalformedTokens) {
  const std::string tooLong(65, '1');
  const std::string cases[] = {"",      "+",   "-",    "1e",  "1e+", "E",   "1,5", "1.2.3", "1e5.5", "--1",   "+-1",
                               "12abc", "$10", "0x10", "inf", "nan", "1d5", "1e-", ".e",    "1 ",    "1e+-5", tooLong};
  for (const std::string& token : cases) EXPECT_EQ(ValueOfToken(token).Fail, Failure::Malformed) << '"' << token << '"';
  EXPECT_EQ(ValueOfToken(std::string(64, '1')).Fail, Failure::None);
}

TEST(NumberToken, ScalingAtTheEndsOfTheRange) {
  const Extended80 infinity{false, 0x7FFF, std::uint64_t{1} << 63};
  const Extended80 zero{false, 0, 0};
  const struct {
    const char* Token;
    Failure Fail;
    Extended80 Value;
  } cases[] = {
      {"1.2e4932", Failure::Overflow, {}},  // a product leaves the extended range
      {"1e5119", Failure::Overflow, {}},
      {"0e5120", Failure::None, infinity},  // from 5120 on the value is infinity, whatever the digits
      {"1e99999999999999999999", Failure::None, infinity},
      {"1e-5120", Failure::None, zero},
      {"99999e-5124", Failure::None, zero},
      {"1e-99999999999999999999", Failure::None, zero},
      {"1.5e-99999999999999999999", Failure::None, zero},
  };
  for (const auto& c : cases) {
    const Reference::TokenValue v = ValueOfToken(c.Token);
    EXPECT_EQ(v.Fail, c.Fail) << c.Token;
    if (c.Fail == Failure::None) {
      EXPECT_EQ(v.Value, c.Value) << c.Token;
    }
  }
  // Finite as an extended value, too large for a double.
  const Reference::TokenValue big = ValueOfToken("1e4932");
  EXPECT_EQ(big.Fail, Failure::None);
  EXPECT_EQ(Reference::StoreDouble(big.Value).Fail, Failure::Overflow);
  EXPECT_EQ(Reference::StoreDouble(ValueOfToken("1e400").Value).Fail, Failure::Overflow);
  EXPECT_EQ(Reference::StoreDouble(ValueOfToken("1.7976931348623159e308").Value).Fail, Failure::Overflow);
}

TEST(NumberToken, DigitsAccumulateWithRoundingToEven) {
  // v × 10 + digit, each rounded: 2^64 + 1 and 2^64 + 3 are ties.
  EXPECT_EQ(ValueOfToken("18446744073709551617").Value, (Extended80{false, 0x403F, std::uint64_t{1} << 63}));
  EXPECT_EQ(ValueOfToken("18446744073709551619").Value, (Extended80{false, 0x403F, (std::uint64_t{1} << 63) + 2}));
  EXPECT_EQ(ValueOfToken("-18446744073709551615").Value, (Extended80{true, 0x403E, ~std::uint64_t{0}}));
}

TEST(NumberToken, NegativePowersDivideToTheNearestValue) {
  // 1 ÷ 10^5 is the threshold constant, bytes 23 84 47 1B 47 AC C5 A7 EE 3F.
  const Extended80 epsilon{false, 0x3FEE, 0xA7C5AC471B478423};
  EXPECT_EQ(ValueOfToken("1e-5").Value, epsilon);
  EXPECT_EQ(ValueOfToken("0.00001").Value, epsilon);
  EXPECT_EQ(ValueOfToken("-100e-7").Value, (Extended80{true, 0x3FEE, 0xA7C5AC471B478423}));
}

}  // namespace
}  // namespace ReferenceTests
