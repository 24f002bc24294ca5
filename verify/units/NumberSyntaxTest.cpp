#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/UNumberSyntax.h"

namespace trelvin {
namespace {

constexpr std::int32_t Saturated = std::numeric_limits<std::int32_t>::max();

struct TPartsCase {
  const char* Name;
  std::string_view Token;
  bool Negative;
  std::string_view IntegerDigits, FractionDigits;
  std::int32_t Exponent;
};

void PrintTo(const TPartsCase& c, std::ostream* os) { *os << c.Name; }

class NumberParts : public testing::TestWithParam<TPartsCase> {};

// The parts are views into the token itself, so the value step reads the digits
// where the user typed them.
TEST_P(NumberParts, AreScannedFromTheToken) {
  const TPartsCase& c = GetParam();
  TNumberSyntax syntax;
  ASSERT_TRUE(ScanNumberToken(c.Token, syntax));
  EXPECT_EQ(syntax.Negative, c.Negative);
  EXPECT_EQ(syntax.IntegerDigits, c.IntegerDigits);
  EXPECT_EQ(syntax.FractionDigits, c.FractionDigits);
  EXPECT_EQ(syntax.Exponent, c.Exponent);
  const char* const begin = c.Token.data();
  const char* const end = begin + c.Token.size();
  for (const std::string_view digits : {syntax.IntegerDigits, syntax.FractionDigits}) {
    if (digits.empty()) continue;
    EXPECT_GE(digits.data(), begin);
    EXPECT_LE(digits.data() + digits.size(), end);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, NumberParts,
    testing::Values(
        TPartsCase{"AllParts", "-12.50e+3", true, "12", "50", 3}, TPartsCase{"PlusSign", "+7", false, "7", "", 0},
        TPartsCase{"FractionOnly", ".5", false, "", "5", 0}, TPartsCase{"PointAlone", ".", false, "", "", 0},
        TPartsCase{"TrailingPoint", "5.", false, "5", "", 0}, TPartsCase{"ExponentAlone", "e5", false, "", "", 5},
        TPartsCase{"SignPointExponent", "-.e-7", true, "", "", -7},
        TPartsCase{"LeadingZerosKept", "000012", false, "000012", "", 0},
        TPartsCase{"CapitalExponent", "1E-003", false, "1", "", -3},
        // Runs longer than eight digits, and a run that ends inside a group of eight.
        TPartsCase{"LongRuns", "123456789012.345678901234567", false, "123456789012", "345678901234567", 0},
        TPartsCase{"EightThenPoint", "12345678.9", false, "12345678", "9", 0},
        // An exponent too long for 32 bits keeps its sign and saturates.
        TPartsCase{"LargestExponent", "1e2147483647", false, "1", "", Saturated},
        TPartsCase{"ExponentSaturates", "1e2147483648", false, "1", "", Saturated},
        TPartsCase{"LongExponentSaturates", "1e99999999999999999999", false, "1", "", Saturated},
        TPartsCase{"NegativeExponentSaturates", "1e-99999999999999999999", false, "1", "", -Saturated}),
    [](const testing::TestParamInfo<TPartsCase>& tested) { return std::string(tested.param.Name); });

// The integer and fraction digits, collected while scanning, are one integer: eight
// at a time, one by one, and the digits that begin a group of eight, across the full
// stop, up to 19 digits.
TEST(NumberSyntax, DigitsReadAsOneInteger) {
  const struct {
    std::string_view Token;
    std::uint64_t DigitValue;
  } cases[] = {
      {"-12.50e+3", 1250},
      {"000012", 12},
      {".", 0},
      {"12345678.9", 123456789},
      {"1.23456789", 123456789},
      {"123456789012.3456789", 1234567890123456789},
      {"9999999999999999999e5", 9999999999999999999u},
      {"0.000000000000000009", 9},
      // Runs that end inside a group of eight, the eight read at once.
      {"1234.5678901e5", 12345678901},
      {"1234567.1234567e-1", 12345671234567},
      {"-1.2e+345678", 12},
  };
  for (const auto& c : cases) {
    TNumberSyntax syntax;
    ASSERT_TRUE(ScanNumberToken(c.Token, syntax)) << c.Token;
    EXPECT_EQ(syntax.DigitValue, c.DigitValue) << c.Token;
  }
}

// A digit run that reaches the end of the token, checked eight bytes at a time,
// must not take a non-digit byte that lies within the eight.
TEST(NumberSyntax, NonDigitsWithinAGroupOfEightAreMalformed) {
  for (const char* token : {"1234567x", "123456789012345/", "1234:678", "12.3456789a", "1e12345678x", "1234567 "}) {
    TNumberSyntax syntax;
    EXPECT_FALSE(ScanNumberToken(token, syntax)) << token;
  }
}

// Eight bytes load as one integer with the first byte lowest on a machine of either
// byte order, so that the digits' value reads them in the order typed.
TEST(NumberSyntax, EightBytesLoadTheFirstIntoTheLowestByte) {
  const std::string_view digits = "12345678";
  EXPECT_EQ(LoadEightBytes(digits.data(), digits.data() + digits.size()), std::uint64_t{0x3837363534333231});
  const std::string_view mixed = "1234567x";
  EXPECT_EQ(LoadEightBytes(mixed.data(), mixed.data() + mixed.size()), std::uint64_t{0x7837363534333231});
}

}  // namespace
}  // namespace trelvin
