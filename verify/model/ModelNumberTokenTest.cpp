// Number tokens: which are well formed, and the extended value each one reads as.
#include <gtest/gtest.h>

#include <string>

#include "verify/cases/Cases.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

using trelvin::verify::TStoreOutcome;
using trelvin::verify::TTokenCase;
using trelvin::verify::TTokenOutcome;

// Checks stored tokens in two steps, first reading to an extended value and then storing that
// value as a double. OutcomeOf turns the outcome named in a case into the model's own. A malformed
// or overflowing token ends the test after the outcome check, as it has no value to compare or
// store.
TOutcome OutcomeOf(TTokenOutcome outcome) {
  switch (outcome) {
    case TTokenOutcome::Malformed: return TOutcome::Malformed;
    case TTokenOutcome::Overflow: return TOutcome::Overflow;
    case TTokenOutcome::Value: break;
  }
  return TOutcome::None;
}

class KnownToken : public testing::TestWithParam<TTokenCase> {};

TEST_P(KnownToken, ReadsAsItsValueAndIsStoredAsItsDouble) {
  const TTokenCase& c = GetParam();
  const reference::TTokenValue v = ValueOfToken(c.Token);
  ASSERT_EQ(v.Outcome, OutcomeOf(c.Outcome));
  if (c.Outcome != TTokenOutcome::Value) return;
  EXPECT_EQ(v.Value, c.Value);
  const reference::TStored s = reference::StoreDouble(v.Value);
  // Reading can succeed where storing fails: 1e400 fits the extended range but exceeds the largest
  // double.
  if (c.Stored == TStoreOutcome::Overflow) {
    EXPECT_EQ(s.Outcome, TOutcome::Overflow);
  } else {
    EXPECT_EQ(s.Outcome, TOutcome::None);
    EXPECT_EQ(Bits(s.Value), Bits(c.StoredValue));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownToken, testing::ValuesIn(trelvin::verify::LoadTokenCases()),
                         trelvin::verify::TCaseName());

// The console never hands over more than 64 bytes; a longer token is malformed.
TEST(NumberToken, LongerThanSixtyFourBytesIsMalformed) {
  // Both values are far inside the extended range, so length alone separates the two results.
  EXPECT_EQ(ValueOfToken(std::string(65, '1')).Outcome, TOutcome::Malformed);
  EXPECT_EQ(ValueOfToken(std::string(64, '1')).Outcome, TOutcome::None);
}

}  // namespace
}  // namespace trelvin::reference
