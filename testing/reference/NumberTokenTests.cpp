// Number tokens: which are well formed, and the extended value each one reads as.
#include <gtest/gtest.h>

#include <string>

#include "Cases.h"
#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Failure;
using Reference::ValueOfToken;

using trelvin::testing::TStoreOutcome;
using trelvin::testing::TTokenCase;
using trelvin::testing::TTokenOutcome;

// Value leaves the switch and maps to None, since a token that reads has no failure.
Failure FailureOf(TTokenOutcome outcome) {
  switch (outcome) {
    case TTokenOutcome::Malformed: return Failure::Malformed;
    case TTokenOutcome::Overflow: return Failure::Overflow;
    case TTokenOutcome::Value: break;
  }
  return Failure::None;
}

class KnownToken : public testing::TestWithParam<TTokenCase> {};

// Each case checks two roundings in turn: the token to an extended value, then that value to a
// double.
TEST_P(KnownToken, ReadsAsItsValueAndIsStoredAsItsDouble) {
  const TTokenCase& c = GetParam();
  const Reference::TokenValue v = ValueOfToken(c.Token);
  // A wrong outcome ends the test here, because the values compared below would mean nothing.
  ASSERT_EQ(v.Fail, FailureOf(c.Outcome));
  if (c.Outcome != TTokenOutcome::Value) return;
  EXPECT_EQ(v.Value, c.Value);
  const Reference::Stored s = Reference::StoreDouble(v.Value);
  // A value can fit the extended range and still exceed the double range, so reading succeeds
  // while storing overflows.
  if (c.Stored == TStoreOutcome::Overflow) {
    EXPECT_EQ(s.Fail, Failure::Overflow);
  } else {
    EXPECT_EQ(s.Fail, Failure::None);
    // Comparing bit patterns tells −0 from +0, which == on doubles would not.
    EXPECT_EQ(Bits(s.Value), Bits(c.StoredValue));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownToken, testing::ValuesIn(trelvin::testing::LoadTokenCases()),
                         trelvin::testing::TCaseName());

// The console never hands over more than 64 bytes; a longer token is malformed.
TEST(NumberToken, LongerThanSixtyFourBytesIsMalformed) {
  // Sixty-five ones are otherwise well formed and far inside the extended range, so length alone
  // decides between these two lines.
  EXPECT_EQ(ValueOfToken(std::string(65, '1')).Fail, Failure::Malformed);
  EXPECT_EQ(ValueOfToken(std::string(64, '1')).Fail, Failure::None);
}

}  // namespace
}  // namespace ReferenceTests
