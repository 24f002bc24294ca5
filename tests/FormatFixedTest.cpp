#include <gtest/gtest.h>

#include "Cases.h"
#include "UFormatFixed.h"

namespace trelvin {
namespace {

using testing::TNumberTextCase;

class NumberText : public ::testing::TestWithParam<TNumberTextCase> {};

TEST_P(NumberText, IsTheCutDigitStringLaidOut) {
  const TNumberTextCase& c = GetParam();
  EXPECT_EQ(FormatFixed(TExtended::FromBits(c.Value), c.Width, c.Decimals).View(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberText, ::testing::ValuesIn(testing::LoadNumberTextCases()), testing::TCaseName());

}  // namespace
}  // namespace trelvin
