/*
 * Runs the analyser once for each loaded dialogue case and compares its prompts, output, error
 * report and exit status with the case.
 */
#include <gtest/gtest.h>

#include "verify/linux/programs/ProgramRunner.h"

namespace trelvin::verify {
namespace {

class AnalyserDialogue : public testing::TestWithParam<TDialogueCase> {};

TEST_P(AnalyserDialogue, WritesItsBytes) {
  ExpectDialogue(TRELVIN_ANALYSER_PATH, GetParam(), GetParam().AnalyserOutput);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyserDialogue, testing::ValuesIn(LoadDialogueCases()), TCaseName());

}  // namespace
}  // namespace trelvin::verify
