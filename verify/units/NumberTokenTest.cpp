#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/UFailures.h"
#include "core/UNumberToken.h"
#include "verify/cases/Cases.h"
#include "verify/cases/ExactValues.h"

namespace trelvin {
namespace {

using verify::SameDouble;
using verify::SameExtended;
using verify::TTokenCase;
using verify::TTokenOutcome;

class NumberToken : public testing::TestWithParam<TTokenCase> {};

TEST_P(NumberToken, ReadsAsItsValueAndIsStoredAsItsDouble) {
  const TTokenCase& c = GetParam();
  TExtended value;
  switch (c.Outcome) {
    case TTokenOutcome::Malformed: EXPECT_FALSE(ValueOfNumberToken(c.Token, value)); return;
    case TTokenOutcome::Overflow: EXPECT_THROW(ValueOfNumberToken(c.Token, value), EOverflow); return;
    case TTokenOutcome::Value: break;
  }
  ASSERT_TRUE(ValueOfNumberToken(c.Token, value));
  EXPECT_TRUE(SameExtended(value.Bits(), c.Value));
  if (c.Stored == verify::TStoreOutcome::Overflow) {
    EXPECT_THROW(StoreDouble(value), EOverflow);
  } else {
    EXPECT_TRUE(SameDouble(StoreDouble(value), c.StoredValue));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberToken, testing::ValuesIn(verify::LoadTokenCases()), verify::TCaseName());

// The extended value of an integer below 2^64, exactly: its bits shifted up to the
// integer bit.
TExtendedBits BitsOfInteger(std::uint64_t integer) {
  if (integer == 0) return {false, 0, 0};
  const int top = 63 - std::countl_zero(integer);
  return {false, static_cast<std::uint16_t>(TExtendedBits::ExponentBias + top), integer << (63 - top)};
}

// Digits alone are the integer they make, exactly, for every count up to 19 and
// with leading zeros: the short tokens, which take a path of their own, and the
// longer ones.
TEST(NumberTokenDigits, AreTheIntegerTheyMake) {
  for (const char* const digits : {"1", "7", "9", "10", "05"}) {
    std::string token;
    std::uint64_t integer = 0;
    for (std::size_t count = 1; token.size() + std::strlen(digits) <= 19; ++count) {
      token += digits;
      for (const char* d = digits; *d != '\0'; ++d) integer = integer * 10 + static_cast<std::uint64_t>(*d - '0');
      SCOPED_TRACE(token);
      TExtended value;
      ASSERT_TRUE(ValueOfNumberToken(token, value));
      EXPECT_TRUE(SameExtended(value.Bits(), BitsOfInteger(integer)));
      ASSERT_TRUE(ValueOfNumberToken(std::string(count, '0') + token, value));
      EXPECT_TRUE(SameExtended(value.Bits(), BitsOfInteger(integer)));
    }
  }
}

}  // namespace
}  // namespace trelvin
