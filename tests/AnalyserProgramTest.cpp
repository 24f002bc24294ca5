/*
 * Runs the analyser as a separate program on whole dialogues and compares what it writes and its
 * exit status. Each table row holds the input, the text expected beyond the prompts, the expected
 * error report and the status. The tests after the table stop a run part way and use the length of
 * the prompt text written so far, 28 bytes for each point, to show which point was being read.
 */
#include <gtest/gtest.h>

#include "ProgramRunner.h"

namespace trelvin::testing {
namespace {

const std::string NoTriangle = Cp1251("Точки не являются вершинами треугольника") + "\r\n";

// The heights are listed from largest to smallest, not in side order: for 0 0, 3 0, 0 4 the sides
// AB, BC, CA are 3, 5, 4 with heights 4, 2.4, 3, and the line reads 4.000 3.000 2.400.
std::string Triangle(const char* kind, const char* heights) {
  return Cp1251("Треугольник ") + Cp1251(kind) + "\r\n" + heights + "\r\n";
}

// The qualified call reaches the three-argument ReportOf of the enclosing namespace; unqualified,
// the name would find only this two-argument one.
std::string ReportOf(const char* className, const char* message) {
  return testing::ReportOf("trelvin", className, message);
}

class AnalyserProgram : public ::testing::TestWithParam<TDialogueCase> {};

TEST_P(AnalyserProgram, WritesExactlyItsBytes) { ExpectDialogue(TRELVIN_ANALYSER_PATH, GetParam()); }

// Several rows pin down effects of rounding, not geometry. The points 0 0, 12 17, 36 51 are
// collinear yet count as a triangle, and right angles with legs of 1e6 and 3e6 come out acute and
// obtuse, because the tolerance is absolute. Legs of 0.001 give an area of 5e-7, below the 1e-5
// threshold; legs of 0.01 give 5e-5. The last three overflow a double at different stores: the
// area (1.805e308), the half-perimeter (about 2.05e308) and a side (2e308).
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyserProgram,
    ::testing::Values(
        TDialogueCase{"0 0\n3 0\n0 4\n\n", Triangle("прямоугольный", "4.000 3.000 2.400"), "", 0},
        TDialogueCase{"1 1\n4 5\n1 5\n\n", Triangle("прямоугольный", "4.000 3.000 2.400"), "", 0},
        TDialogueCase{"0 0\n4 0\n5 2\n\n", Triangle("тупоугольный", "3.578 2.000 1.486"), "", 0},
        TDialogueCase{"0 0\n4 0\n2 3\n\n", Triangle("остроугольный", "3.328 3.328 3.000"), "", 0},
        TDialogueCase{"0 0\n2 0\n1 2\n\n", Triangle("остроугольный", "2.000 1.789 1.789"), "", 0},
        TDialogueCase{"0 0\n12 17\n36 51\n\n", Triangle("тупоугольный", "0.000 0.000 0.000"), "", 0},
        TDialogueCase{"0 0\n1 1\n2 2\n\n", NoTriangle, "", 0}, TDialogueCase{"0 0\n1 0\n2 0\n\n", NoTriangle, "", 0},
        TDialogueCase{"5 5\n5 5\n5 5\n\n", NoTriangle, "", 0},
        TDialogueCase{"0 0\n0.001 0\n0 0.001\n\n", NoTriangle, "", 0},
        TDialogueCase{"0 0\n0.01 0\n0 0.01\n\n", Triangle("прямоугольный", "0.010 0.010 0.007"), "", 0},
        TDialogueCase{"0 0\n100000 0\n0 100000\n\n", Triangle("прямоугольный", "100000.000 100000.000 70710.678"), "",
                      0},
        TDialogueCase{"0 0\n1000000 0\n0 1000000\n\n", Triangle("остроугольный", "1000000.000 1000000.000 707106.781"),
                      "", 0},
        TDialogueCase{"0 0\n3000000 0\n0 3000000\n\n", Triangle("тупоугольный", "3000000.000 3000000.000 2121320.344"),
                      "", 0},
        TDialogueCase{"0 0\n1e40 0\n0 1e40\n\n", Triangle("остроугольный", " 1.0E+0040  1.0E+0040  7.1E+0039"), "", 0},
        TDialogueCase{"", NoTriangle, "", 0},
        TDialogueCase{"1e5120 0\n0 0\n1 1\n\n", "", ReportOf("EInvalidOp", "Invalid floating point operation"), 1},
        TDialogueCase{"0 0\n1.9e154 0\n0 1.9e154\n\n", "", ReportOf("EOverflow", "Floating point overflow"), 1},
        TDialogueCase{"0 0\n1.2e308 0\n0 1.2e308\n\n", "", ReportOf("EOverflow", "Floating point overflow"), 1},
        TDialogueCase{"-1e308 0\n1e308 0\n0 0\n\n", "", ReportOf("EOverflow", "Floating point overflow"), 1}));

TEST(AnalyserProgramFailure, AMalformedNumberAtBEndsTheRunBeforeThePromptForC) {
  const TRunResult result = RunProgram(TRELVIN_ANALYSER_PATH, {.Input = "0 0\n3 abc\n0 4\n\n"});
  EXPECT_EQ(result.Output, Prompts.substr(0, 56));
  EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EInOutError", "Invalid numeric input"));
  EXPECT_EQ(result.ExitStatus, 1);
}

TEST(AnalyserProgramFailure, AnOverflowAfterAMalformedNumberIsReportedAsTheOverflow) {
  const TRunResult result = RunProgram(TRELVIN_ANALYSER_PATH, {.Input = "0 0\nabc 1e400\n0 0\n\n"});
  EXPECT_EQ(result.Output, Prompts.substr(0, 56));
  EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EOverflow", "Floating point overflow"));
  EXPECT_EQ(result.ExitStatus, 1);
}

TEST(AnalyserProgramFailure, AnOverlongNumberIsMalformed) {
  // Seventy ones are about 1.1e69, well within the range of a double, so it is the length of the
  // text that is refused and not its value.
  const TRunResult result = RunProgram(TRELVIN_ANALYSER_PATH, {.Input = std::string(70, '1') + " 2\n0 0\n0 0\n\n"});
  EXPECT_EQ(result.Output, Prompts.substr(0, 28));
  EXPECT_EQ(WithoutAddress(result.Error), ReportOf("EInOutError", "Invalid numeric input"));
}

}  // namespace
}  // namespace trelvin::testing
