/*
 * Runs the check program, which adds nothing to its prompts when the points span a triangle and
 * one message when they do not. The table covers complete dialogues; the tests after it cover runs
 * ended by a failure, looking at how far the prompts got, which failure is reported, and how the
 * report names the module and the address.
 */
#include <gtest/gtest.h>

#include "ProgramRunner.h"

namespace trelvin::testing {
namespace {

const std::string NoTriangle = Cp1251("Из данных точек невозможно построить треугольник") + "\r\n";

std::string ReportOf(const char* className, const char* message) {
  return testing::ReportOf("trelvin_check", className, message);
}

class CheckProgram : public ::testing::TestWithParam<TDialogueCase> {};

TEST_P(CheckProgram, WritesExactlyItsBytes) { ExpectDialogue(TRELVIN_CHECK_PATH, GetParam()); }

// The threshold is bracketed by two right triangles: legs of 0.005 give an area of 1.25e-5 and
// pass, legs of 0.004 give 8e-6 and are refused. Three rows are collinear with the third point at
// three times the second; rounding lets 12 17 through, while 7 16 and 1 9 are refused. The CRLF
// row must behave as its LF twin does, and in the last row the byte 0x1A directly after the final
// 2 must not make that number malformed.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckProgram,
    ::testing::Values(
        TDialogueCase{"0 0\n3 0\n0 4\n\n", "", "", 0}, TDialogueCase{"0 0\n12 17\n36 51\n\n", "", "", 0},
        TDialogueCase{"0 0\n0.005 0\n0 0.005\n\n", "", "", 0}, TDialogueCase{"0 0\n1 1\n2 2\n\n", NoTriangle, "", 0},
        TDialogueCase{"5 5\n5 5\n5 5\n\n", NoTriangle, "", 0}, TDialogueCase{"0 0\n7 16\n21 48\n\n", NoTriangle, "", 0},
        TDialogueCase{"0 0\n1 9\n3 27\n\n", NoTriangle, "", 0},
        TDialogueCase{"0 0\n0.004 0\n0 0.004\n\n", NoTriangle, "", 0},
        TDialogueCase{"0 0\r\n3 0\r\n0 4\r\n\r\n", "", "", 0},
        TDialogueCase{"0 0\n1 1\n2 2\nahead\nmore\n", NoTriangle, "", 0},  // a typed-ahead line answers the pause
        TDialogueCase{"", NoTriangle, "", 0},                              // six zeros
        TDialogueCase{"0 0\n1.9e154 0\n0 1.9e154\n\n", "", ReportOf("EOverflow", "Floating point overflow"), 1},
        TDialogueCase{"1e5120 0\n0 0\n1 1\n\n", "", ReportOf("EInvalidOp", "Invalid floating point operation"), 1},
        TDialogueCase{"0 0\n1 1\n2 2\x1A\nnever read\n", NoTriangle, "", 0}));

TEST(CheckProgramFailure, AMalformedNumberAtBEndsTheRunBeforeThePromptForC) {
  // The comma is no decimal separator, so "3,0" is malformed as a whole.
  const TRunResult result = RunProgram(TRELVIN_CHECK_PATH, {.Input = "0 0\n3,0\n0 4\n\n"});
  EXPECT_EQ(result.Output, Prompts.substr(0, 56));
  EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EInOutError", "Invalid numeric input"));
  EXPECT_EQ(result.ExitStatus, 1);
}

TEST(CheckProgramFailure, ACoordinateBeyondTheDoubleRangeEndsTheRunAsItIsStored) {
  // 1e400 fits the extended format but not a double, so X fails when it is stored, before the
  // malformed Y can matter.
  const TRunResult result = RunProgram(TRELVIN_CHECK_PATH, {.Input = "1e400 abc\n0 0\n0 0\n\n"});
  EXPECT_EQ(result.Output, Prompts.substr(0, 28));
  EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EOverflow", "Floating point overflow"));
  EXPECT_EQ(result.ExitStatus, 1);
}

// A malformed X leaves its code pending; the overflow of Y ends the statement
// first, and it is the failure that is reported.
TEST(CheckProgramFailure, AnOverflowAfterAMalformedNumberIsReportedAsTheOverflow) {
  // In the second input Y stands on the next line, and reading goes on to it without a new prompt.
  // 1e5000 is beyond even the extended range, where 1e400 only exceeds a double.
  for (const char* input : {"abc 1e400\n0 0\n0 0\n\n", "abc\n1e5000\n0 0\n0 0\n\n"}) {
    const TRunResult result = RunProgram(TRELVIN_CHECK_PATH, {.Input = input});
    EXPECT_EQ(result.Output, Prompts.substr(0, 28));
    EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EOverflow", "Floating point overflow")) << input;
    EXPECT_EQ(result.ExitStatus, 1);
  }
}

TEST(CheckProgramFailure, TheReportNamesTheProgramByTheNameItWasStartedWith) {
  // The directory is dropped from the name but the extension stays. Only the first 46 characters
  // are compared, since the address follows them.
  const TRunResult result = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n", .Name = "/some/where/tc.renamed"});
  EXPECT_EQ(result.Error.substr(0, 46), "Exception EInOutError in module tc.renamed at ");
  // Started with no name at all, the program names its own file.
  const TRunResult unnamed = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n", .NoName = true});
  EXPECT_EQ(unnamed.Error.substr(0, 49), "Exception EInOutError in module trelvin_check at ");
}

TEST(CheckProgramFailure, EachStatementReportsItsOwnAddress) {
  // Class, module and message are the same in all three reports, so only the address can tell them
  // apart. X and Y of one point are read by one statement and must share it, which also requires
  // the address not to vary from run to run.
  const std::string atA = RunProgram(TRELVIN_CHECK_PATH, {.Input = "x 0\n"}).Error;
  const std::string atB = RunProgram(TRELVIN_CHECK_PATH, {.Input = "0 0\nx 0\n"}).Error;
  const std::string againAtA = RunProgram(TRELVIN_CHECK_PATH, {.Input = "0 x\n"}).Error;
  EXPECT_NE(atA, atB);
  EXPECT_EQ(atA, againAtA);
}

}  // namespace
}  // namespace trelvin::testing
