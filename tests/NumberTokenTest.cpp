/*
 * Takes each loaded token through ValueOfNumberToken and its value on through StoreDouble, so that
 * an error in reading is told apart from an error in rounding to a double.
 */
#include <gtest/gtest.h>

#include "Cases.h"
#include "ExactValues.h"
#include "UFailures.h"
#include "UNumberToken.h"

namespace trelvin {
namespace {

using testing::SameDouble;
using testing::SameExtended;
using testing::TTokenCase;
using testing::TTokenOutcome;

class NumberToken : public ::testing::TestWithParam<TTokenCase> {};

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
  // A value can fit the extended range and still be too large for a double, as 1e400 is, so the
  // overflow is expected here and not from the reading above.
  if (c.Stored == testing::TStoreOutcome::Overflow) {
    EXPECT_THROW(StoreDouble(value), EOverflow);
  } else {
    EXPECT_TRUE(SameDouble(StoreDouble(value), c.StoredValue));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberToken, ::testing::ValuesIn(testing::LoadTokenCases()), testing::TCaseName());

}  // namespace
}  // namespace trelvin
