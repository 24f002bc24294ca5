/*
 * Checks failure reporting from inside the test process, in three layers: the message chosen for
 * an I/O code, the text of a report, and a guarded run that turns a failure into a report and an
 * exit status. The guard tests replace the real streams with a TMemoryConsole, set its input or
 * make its writes fail, pass a body to RunInMemory, and then read back what was written.
 */
#include <errno.h>
#include <gtest/gtest.h>

#include <string>

#include "FailureReport.h"
#include "UConsole.h"
#include "UFailures.h"
#include "UMemoryConsole.h"

namespace trelvin {
namespace {

TEST(IOFailure, TakesItsMessageFromTheTable) {
  // Codes without a text of their own, including zero, negative ones and both ends of the 32-bit
  // range, fall back to "I/O error" and the number. The lowest is written as a subtraction because
  // 2147483648 does not fit a 32-bit int.
  const std::pair<std::int32_t, const char*> cases[] = {{2, "File not found"},
                                                        {3, "Invalid filename"},
                                                        {4, "Too many open files"},
                                                        {5, "File access denied"},
                                                        {100, "Read beyond end of file"},
                                                        {101, "Disk full"},
                                                        {106, "Invalid numeric input"},
                                                        {6, "I/O error 6"},
                                                        {104, "I/O error 104"},
                                                        {105, "I/O error 105"},
                                                        {0, "I/O error 0"},
                                                        {-5, "I/O error -5"},
                                                        {2147483647, "I/O error 2147483647"},
                                                        {-2147483647 - 1, "I/O error -2147483648"}};
  for (const auto& [code, message] : cases) {
    const EInOutError failure = MakeIOFailure(code);
    EXPECT_STREQ(failure.MessageText(), message);
    EXPECT_EQ(failure.IOCode, code);
    EXPECT_STREQ(failure.ClassName(), "EInOutError");
  }
}

// Only the address of this function is used: it lies in the test program's own module. The
// noinline attribute and the empty volatile asm keep it a real function with a body.
[[gnu::noinline]] void SomeCode() { asm volatile(""); }

TEST(FailureReport, NamesClassModuleOffsetAndMessage) {
  const void* address = reinterpret_cast<const void*>(&SomeCode);
  const auto report = testing::ParseFailureReport(FormatFailureReport(EOverflow(address), address).Text);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->ClassName, "EOverflow");
  // This GNU global from errno.h holds the program's name without its directory, so the test does
  // not depend on what the binary is called.
  EXPECT_EQ(report->Module, program_invocation_short_name);
  EXPECT_EQ(report->MessageLine, "Floating point overflow.");
  // The offset moves with the address: it is relative to the module's load address.
  const auto later = static_cast<const char*>(address) + 0x10;
  // The shifted address is never called or read; it only has to fall in the same module. Both
  // offsets are hexadecimal text, hence base 16, and their difference must be the same 0x10.
  const auto next = testing::ParseFailureReport(FormatFailureReport(EOverflow(later), later).Text);
  ASSERT_TRUE(next);
  EXPECT_EQ(std::stoul(next->Address, nullptr, 16) - std::stoul(report->Address, nullptr, 16), 0x10u);
}

TEST(FailureReport, AddsAFullStopOnlyWhereTheMessageLacksOne) {
  const void* address = reinterpret_cast<const void*>(&SomeCode);
  const auto secondLine = [&](const char* message) {
    const std::string report = FormatFailureReport(EInOutError(7, message, address), address).Text;
    // Skips the first line, which holds the address. Were there no line break, npos + 2 would wrap
    // round to 1 and the comparisons below would fail.
    return report.substr(report.find("\r\n") + 2);
  };
  EXPECT_EQ(secondLine("I/O error 7"), "I/O error 7.\r\n");
  EXPECT_EQ(secondLine("Ends with a stop."), "Ends with a stop.\r\n");
  // An empty message gets no full stop, only the line end.
  EXPECT_EQ(secondLine(""), "\r\n");
}

class GuardTest : public ::testing::Test {
 protected:
  // Runs before the Console member is destroyed, and keeps console state from one test out of the
  // next.
  void TearDown() override { ResetConsole(); }
  testing::TMemoryConsole Console;
};

// What standard error receives for a failure of this test program.
std::string ReportOf(const char* className, const char* message) {
  return testing::ReportOf(program_invocation_short_name, className, message);
}

TEST_F(GuardTest, ReportsAFailureAfterTheWaitingOutput) {
  // "abc" makes ReadPoint fail, so the last WriteText is not reached, while the prompt written
  // before it must still come out.
  Console.Input = "abc 4\n";
  const int status = testing::RunInMemory(Console, [] {
    WriteText("prompt");
    ReadPoint();
    WriteText("never");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Console.Output, "prompt");
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EInOutError", "Invalid numeric input"));
}

TEST_F(GuardTest, AnOverflowIsReportedThoughAMalformedNumberCameFirst) {
  Console.Input = "abc 1e400\n";
  EXPECT_EQ(testing::RunInMemory(Console, [] { ReadPoint(); }), 1);
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EOverflow", "Floating point overflow"));
}

TEST_F(GuardTest, AFailedWriteOutIsReportedInsteadOfTheFailureBeforeIt) {
  Console.Input = "abc 4\n";
  // The prompt is still waiting when ReadPoint fails on "abc". Writing it out then fails too, and
  // that second failure, code 32, takes the place of the malformed number in the report.
  Console.WriteError = 32;
  const int status = testing::RunInMemory(Console, [] {
    WriteText("prompt");
    ReadPoint();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EInOutError", "I/O error 32"));
}

TEST_F(GuardTest, OutputLostAtTheEndOfARunIsNoSuccess) {
  Console.WriteError = 32;
  // The body itself finishes; the failure shows only when the waiting prompt is written out
  // afterwards, and it must still turn the status into 1.
  EXPECT_EQ(testing::RunInMemory(Console, [] { WriteText("prompt"); }), 1);
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EInOutError", "I/O error 32"));
}

TEST_F(GuardTest, ARunThatReachesItsEndHasStatusZero) {
  EXPECT_EQ(testing::RunInMemory(Console, [] { WriteText("prompt"); }), 0);
  EXPECT_EQ(Console.Output, "prompt");
  EXPECT_EQ(Console.Error, "");
}

TEST_F(GuardTest, ARunCanReportEveryKindOfFailure) {
  EXPECT_EQ(testing::RunInMemory(Console, [] { TExtended(1) / TExtended(0); }), 1);
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EZeroDivide", "Floating point division by zero"));
  // The three runs share one console, so the error text is emptied to leave a single report for
  // each comparison.
  Console.Error.clear();
  EXPECT_EQ(testing::RunInMemory(Console, [] { Sqrt(TExtended(-1)); }), 1);
  EXPECT_EQ(testing::WithoutAddress(Console.Error), ReportOf("EInvalidOp", "Invalid floating point operation"));
  Console.Error.clear();
  // With standard error closed the report has nowhere to go, but the status must still be 1. 1e309
  // fits the extended format and exceeds the largest double, about 1.8e308, so it is the store
  // that fails.
  Console.ErrorOpen = false;
  EXPECT_EQ(testing::RunInMemory(Console, [] { StoreDouble(TExtended::FromRaw(1e309L)); }), 1);
  EXPECT_EQ(Console.Error, "");
}

}  // namespace
}  // namespace trelvin
