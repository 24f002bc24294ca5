// Texts of real numbers: the digit string, its cut, and the fixed and scientific forms.
#include <gtest/gtest.h>

#include "verify/cases/Cases.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

using trelvin::verify::TNumberTextCase;

class KnownNumberText : public testing::TestWithParam<TNumberTextCase> {};

TEST_P(KnownNumberText, IsTheCutDigitStringLaidOut) {
  const TNumberTextCase& c = GetParam();
  EXPECT_EQ(reference::FormatFixed(c.Value, c.Width, c.Decimals), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownNumberText, testing::ValuesIn(trelvin::verify::LoadNumberTextCases()),
                         trelvin::verify::TCaseName());

}  // namespace
}  // namespace trelvin::reference
