/*
 * Runs the check program on the loaded dialogue cases, then tests which module name and which
 * address its error report shows.
 */
#include <gtest/gtest.h>

#include "verify/linux/programs/ProgramRunner.h"

namespace trelvin::verify {
namespace {

class CheckDialogue : public testing::TestWithParam<TDialogueCase> {};

TEST_P(CheckDialogue, WritesItsBytes) { ExpectDialogue(TRELVIN_CHECK_PATH, GetParam(), GetParam().CheckOutput); }

INSTANTIATE_TEST_SUITE_P(Cases, CheckDialogue, testing::ValuesIn(LoadDialogueCases()), TCaseName());

TEST(CheckReport, NamesTheProgramByTheNameItWasStartedWith) {
  const TRunResult result = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n", .Name = "/some/where/tc.renamed"});
  // A report that does not parse becomes a default one here, so the raw text is still shown on a
  // mismatch.
  EXPECT_EQ(ParseStandardError(result.Error).value_or(TFailureReport{}).Module, "tc.renamed") << result.Error;
  // Started with no name at all, the program names its own file.
  const TRunResult unnamed = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n", .NoName = true});
  EXPECT_EQ(ParseStandardError(unnamed.Error).value_or(TFailureReport{}).Module, "trelvin_check") << unnamed.Error;
}

// A bad first or second number on the first line must give the same text, while the same mistake
// on the second line must give another.
TEST(CheckReport, EachStatementReportsItsOwnAddress) {
  const std::string atA = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n"}).Error;
  const std::string atB = RunProgram(TRELVIN_CHECK_PATH, {.Input = "0 0\nx 0\n"}).Error;
  const std::string againAtA = RunProgram(TRELVIN_CHECK_PATH, {.Input = "0 x\n"}).Error;
  EXPECT_NE(atA, atB);
  EXPECT_EQ(atA, againAtA);
}

}  // namespace
}  // namespace trelvin::verify
