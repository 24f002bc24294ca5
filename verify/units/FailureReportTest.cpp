/*
 * Follows a failure from its number to the report on standard error. The first tests pin down how
 * a code becomes a message and a system error becomes a code. The next ones check the report's two
 * lines, first from fields given by hand and then from a real address in this program. The last
 * group runs small flows through verify::RunInMemory on an in-memory console and checks the exit
 * status, the captured output, the report and the hold of a lone console.
 */
#include <errno.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <cstdint>
#include <string>

#include "core/UConsole.h"
#include "core/UConsoleDevice.h"
#include "core/UFailureReport.h"
#include "core/UFailures.h"
#include "core/UIOCodes.h"
#include "core/USystemErrors.h"
#include "verify/cases/FailureReport.h"
#include "verify/support/UMemoryConsole.h"

namespace trelvin {
namespace {

TEST(IOFailure, TakesItsMessageFromTheTable) {
  // Codes the table does not name fall back to "I/O error N", also at zero, below zero and at both
  // ends of the 32-bit range. The lowest value is written as a subtraction because 2147483648 does
  // not fit a 32-bit int, so its negation would have a wider type.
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

#ifdef _WIN32
// Windows error codes are the I/O codes as they are: the table's codes are theirs.
TEST(IOCode, OfASystemErrorIsItsOwnCode) {
  const std::int32_t cases[] = {ERROR_FILE_NOT_FOUND,   ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE,
                                ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL,     ERROR_NO_DATA};
  for (const std::int32_t error : cases) EXPECT_EQ(IOCodeOfSystemError(error), error) << "error " << error;
}
#else
// The codes of system errors keep their cause in the report: a cause the table
// names gets its code, an error number that would be taken for a code with a
// meaning of its own is negated, and any other stays as it is. Error numbers
// differ between machines (ENETDOWN is 100 on x86 and ARM, 127 on MIPS), so the
// numbers that are codes are given as numbers, whatever error each is here.
TEST(IOCode, OfASystemErrorKeepsItsCause) {
  const std::pair<int, std::int32_t> causes[] = {{ENOSPC, 101}, {EDQUOT, 101}, {EACCES, 5}, {EPERM, 5},
                                                 {ENOENT, 2},   {EMFILE, 4},   {ENFILE, 4}};
  for (const auto& [error, code] : causes) EXPECT_EQ(IOCodeOfSystemError(error), code) << "errno " << error;
  // On Linux 5 is EIO. Passed on unchanged it would read "File access denied", so -5 is expected,
  // which gives "I/O error -5" and keeps the number visible.
  for (const int number : {3, 4, 5, 100, 101, 104, 105, 106})
    EXPECT_EQ(IOCodeOfSystemError(number), -number) << "errno " << number;
  // No code on any machine: 32, 27, 21, 9, and 111 (146 on MIPS).
  for (const int error : {EPIPE, EFBIG, EISDIR, EBADF, ECONNREFUSED})
    EXPECT_EQ(IOCodeOfSystemError(error), error) << "errno " << error;
}
#endif

TEST(IOFailure, KeepsAsMuchOfALongMessageAsFits) {
  // Of the 50 characters the first 39 are kept. Comparing with a std::string compares the text,
  // not the pointers.
  const std::string message(50, 'm');
  EXPECT_EQ(EInOutError(7, message.c_str(), nullptr).MessageText(), message.substr(0, 39));
}

struct TLayoutCase {
  const char* Name;
  TReportFields Fields;
  std::string FirstLine;  // the second line is the message with its full stop
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TLayoutCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TLayoutCase& layout, std::ostream* out) { *out << layout.Name; }

class ReportLayout : public testing::TestWithParam<TLayoutCase> {};

TEST_P(ReportLayout, FillsTheTwoLines) {
  const TLayoutCase& c = GetParam();
  EXPECT_EQ(std::string(LayOutReport(c.Fields).Text), c.FirstLine + "\r\n" + c.Fields.Message + ".\r\n");
}

// Must stay above LayoutCases: both are initialised at run time, in order of definition, and the
// last case there reads this string.
const std::string LongName(300, 'n');

// The offset is upper-case hex padded to eight digits, so 0x1C30 gives 00001C30; a larger one
// keeps all its digits. A module name of 300 characters is cut to 260, and the offset still
// follows it.
const TLayoutCase LayoutCases[] = {
    {"LeadingZeros",
     {"EInOutError", "trelvin", 0x1C30, "Invalid numeric input"},
     "Exception EInOutError in module trelvin at 00001C30."},
    {"ZeroOffset",
     {"EOverflow", "trelvin_check", 0, "Floating point overflow"},
     "Exception EOverflow in module trelvin_check at 00000000."},
    {"AllEightDigits",
     {"EInvalidOp", "t", 0xABCDEF09, "Invalid floating point operation"},
     "Exception EInvalidOp in module t at ABCDEF09."},
#if UINTPTR_MAX > 0xFFFFFFFF  // only a 64-bit offset has more than eight digits
    {"BeyondEightDigits",
     {"EZeroDivide", "t", 0x123456789, "Floating point division by zero"},
     "Exception EZeroDivide in module t at 123456789."},
#endif
    {"LongModuleNameCut",
     {"EInOutError", LongName.c_str(), 0x10, "I/O error -2147483648"},
     "Exception EInOutError in module " + LongName.substr(0, 260) + " at 00000010."},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, ReportLayout, testing::ValuesIn(LayoutCases),
                         [](const auto& p) { return std::string(p.param.Name); });

// Never called: only its address is used, as a place that surely lies inside this program's own
// module.
[[gnu::noinline]] void SomeCode() { asm volatile(""); }

TEST(FailureReport, NamesClassModuleOffsetAndMessage) {
  const void* address = reinterpret_cast<const void*>(&SomeCode);
  const auto report = verify::ParseFailureReport(FormatFailureReport(EOverflow(address), address).Text);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->ClassName, "EOverflow");
  EXPECT_EQ(report->Module, program_invocation_short_name);
  EXPECT_EQ(report->MessageLine, "Floating point overflow.");
  // The offset moves with the address: it is relative to the module's load address.
  const auto later = static_cast<const char*>(address) + 0x10;
  const auto next = verify::ParseFailureReport(FormatFailureReport(EOverflow(later), later).Text);
  ASSERT_TRUE(next);
  // Both offsets are hex text, hence base 16. Only their difference is compared, since where
  // SomeCode lies in the module depends on the build.
  EXPECT_EQ(std::stoul(next->Address, nullptr, 16) - std::stoul(report->Address, nullptr, 16), 0x10u);
}

TEST(FailureReport, AddsAFullStopOnlyWhereTheMessageLacksOne) {
  const void* address = reinterpret_cast<const void*>(&SomeCode);
  const auto secondLine = [&](const char* message) {
    const std::string report = FormatFailureReport(EInOutError(7, message, address), address).Text;
    // Skips the first line and its two-byte line end, leaving the message line with its own CR LF.
    return report.substr(report.find("\r\n") + 2);
  };
  EXPECT_EQ(secondLine("I/O error 7"), "I/O error 7.\r\n");
  EXPECT_EQ(secondLine("Ends with a stop."), "Ends with a stop.\r\n");
  // An empty message gets no full stop, so the second line is the bare line end.
  EXPECT_EQ(secondLine(""), "\r\n");
}

class GuardTest : public testing::Test {
 protected:
  // Runs while Console still exists, as the fixture's members are destroyed only after TearDown.
  void TearDown() override { ResetConsole(); }
  verify::TMemoryConsole Console;
};

// What standard error receives for a failure of this test program.
std::string ReportOf(const char* className, const char* message) {
  // Takes the module name from the running program, so the expected text holds whatever the
  // executable is called.
  return verify::ReportOf(program_invocation_short_name, className, message);
}

TEST_F(GuardTest, ReportsAFailureAfterTheWaitingOutput) {
  Console.Input = "abc 4\n";
  // "prompt" is still in the buffer when "abc" makes ReadPoint fail with code 106. The output must
  // then be exactly "prompt": the buffer was written out, and the statement after the failure did
  // not run.
  const int status = verify::RunInMemory(Console, [] {
    WriteText("prompt");
    ReadPoint();
    WriteText("never");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Console.Output, "prompt");
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EInOutError", "Invalid numeric input"));
}

TEST_F(GuardTest, AnOverflowIsReportedThoughAMalformedNumberCameFirst) {
  // "abc" only leaves code 106 pending while Y is still read. 1e400 is beyond the largest double,
  // about 1.8e308, and raises EOverflow before the pending code is.
  Console.Input = "abc 1e400\n";
  EXPECT_EQ(verify::RunInMemory(Console, [] { ReadPoint(); }), 1);
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EOverflow", "Floating point overflow"));
}

TEST_F(GuardTest, AFailedWriteOutIsReportedInsteadOfTheFailureBeforeIt) {
  Console.Input = "abc 4\n";
  // The six bytes of "prompt" wait in the buffer, so this error strikes only at the write-out,
  // after ReadPoint has already failed with 106. Error 32 has no code of its own and stays 32.
  Console.WriteError = 32;
  const int status = verify::RunInMemory(Console, [] {
    WriteText("prompt");
    ReadPoint();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EInOutError", "I/O error 32"));
}

TEST_F(GuardTest, OutputLostAtTheEndOfARunIsNoSuccess) {
  Console.WriteError = 32;
  // The flow itself raises nothing; the write-out after it fails, and that alone must turn the
  // status to 1.
  EXPECT_EQ(verify::RunInMemory(Console, [] { WriteText("prompt"); }), 1);
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EInOutError", "I/O error 32"));
}

TEST_F(GuardTest, ARunThatReachesItsEndHasStatusZero) {
  EXPECT_EQ(verify::RunInMemory(Console, [] { WriteText("prompt"); }), 0);
  EXPECT_EQ(Console.Output, "prompt");
  EXPECT_EQ(Console.Error, "");
}

TEST_F(GuardTest, ARunCanReportEveryKindOfFailure) {
  EXPECT_EQ(verify::RunInMemory(Console, [] { TExtended(1) / TExtended(0); }), 1);
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EZeroDivide", "Floating point division by zero"));
  // The same console serves all the runs of this test, so the report of the last run is cleared
  // before the next.
  Console.Error.clear();
  EXPECT_EQ(verify::RunInMemory(Console, [] { Sqrt(TExtended(-1)); }), 1);
  EXPECT_EQ(verify::WithoutAddress(Console.Error), ReportOf("EInvalidOp", "Invalid floating point operation"));
  Console.Error.clear();
  // With no standard error to write to, the report is lost but the status must still be 1.
  Console.ErrorOpen = false;
  EXPECT_EQ(
      verify::RunInMemory(
          Console,
          [] {
            // The integer bit alone with an exponent of 1024 is 2^1024, the first power of two
            // beyond the double range, so storing it as a double overflows.
            StoreDouble(TExtended::FromBits({false, TExtendedBits::ExponentBias + 1024, TExtendedBits::IntegerBit}));
          }),
      1);
  EXPECT_EQ(Console.Error, "");
}

// A console that closes with the program is held once the report is out, once
// however the run failed; a run that reaches its end is not held.
TEST_F(GuardTest, HoldsALoneConsoleAfterTheReportOfAFailedRunOnly) {
  // Waits is the expected number of holds and also tells the outcome: 0 stands for a run that
  // succeeds, 1 for one that fails. Flow is a plain function pointer, so the lambdas can capture
  // nothing.
  struct TCase {
    const char* Name;
    const char* Input;
    std::int32_t WriteError;
    void (*Flow)();
    std::size_t Waits;
  };
  const TCase cases[] = {
      {"malformed number", "abc 4\n", 0, [] { ReadPoint(); }, 1},
      {"number beyond the double range", "1e400 4\n", 0, [] { ReadPoint(); }, 1},
      {"a failed write-out reported instead of the failure before it", "abc 4\n", 32,
       [] {
         WriteText("prompt");
         ReadPoint();
       },
       1},
      {"output lost at the end of the run", "", 32, [] { WriteText("prompt"); }, 1},
      {"a run that reaches its end", "0 0\n\n", 0,
       [] {
         // ReadPoint takes "0 0" and its line end, and WaitForEnter the empty line after it.
         WriteText("prompt");
         ReadPoint();
         WaitForEnter();
       },
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh console for each case, so that waits and error text do not carry over from the one
    // before.
    verify::TMemoryConsole console;
    console.Input = c.Input;
    console.WriteError = c.WriteError;
    const int status = verify::RunInMemory(console, c.Flow);
    EXPECT_EQ(status, c.Waits == 0 ? 0 : 1);
    EXPECT_EQ(console.LoneConsoleWaits, c.Waits);
    EXPECT_EQ(console.ErrorAtWait, c.Waits == 0 ? "" : console.Error);  // the whole report, before the wait
  }
}

}  // namespace
}  // namespace trelvin
