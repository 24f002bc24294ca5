#include <errno.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/UConsole.h"
#include "core/UConsoleDevice.h"
#include "core/UFailures.h"
#include "core/UIOCodes.h"
#include "core/USystemErrors.h"
#include "analyser/UAnalyser.h"
#include "check/UCheck.h"
#include "verify/cases/ExactValues.h"
#include "verify/cases/Texts.h"
#include "verify/support/UMemoryConsole.h"

namespace trelvin {
namespace {

using verify::Decimal;
using verify::RunInMemory;
using verify::SameDouble;
using verify::TInterruptedRunEnd;
using verify::TMemoryConsole;
using verify::UseMemoryConsole;

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { UseMemoryConsole(Console); }
  void TearDown() override { ResetConsole(); }

  // The code of the EInOutError the next statement raises, or 0.
  template <class Statement>
  std::int32_t IOCodeOf(Statement statement) {
    try {
      statement();
    } catch (const EInOutError& failure) {
      return failure.IOCode;
    }
    return 0;
  }
  // Reads the next point, whole coordinates only, as "X Y".
  static std::string NextPoint() {
    const TPointXY point = ReadPoint();
    return std::to_string(static_cast<int>(point.X)) + " " + std::to_string(static_cast<int>(point.Y));
  }
  void Restart(const std::string& input) {
    Console.Input = input;
    Console.InputPos = 0;
    UseMemoryConsole(Console);
  }

  TMemoryConsole Console;
};

struct TPointLine {
  const char* Name;
  const char* Input;
  double X, Y;
  const char* NextLine;  // what the next ReadPoint finds, as "X Y"
};

class PointLine : public ConsoleTest, public testing::WithParamInterface<TPointLine> {};

TEST_P(PointLine, ReadsTwoNumbersAndDiscardsTheRest) {
  Console.Input = GetParam().Input;
  const TPointXY point = ReadPoint();
  EXPECT_TRUE(SameDouble(point.X, GetParam().X));
  EXPECT_TRUE(SameDouble(point.Y, GetParam().Y));
  EXPECT_EQ(NextPoint(), GetParam().NextLine);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Lines, PointLine,
                         testing::Values(TPointLine{"crlf", "3 4\r\n7 8\r\n", 3, 4, "7 8"},
                                         TPointLine{"third_number_discarded", "3 4 5\r\n7 8\r\n", 3, 4, "7 8"},
                                         TPointLine{"over_two_lines", "3\r\n4\r\n7 8\r\n", 3, 4, "7 8"},
                                         TPointLine{"empty_line_first", "\r\n3 4\r\n7 8\r\n", 3, 4, "7 8"},
                                         TPointLine{"tab", "3\t4\n7 8\n", 3, 4, "7 8"},
                                         TPointLine{"control_bytes_separate",
                                                    "\x01\x1F 3\x02"
                                                    "4\n7 8\n",
                                                    3, 4, "7 8"},  // every byte up to 32 separates
                                         TPointLine{"x_underflows", "1e-400 4\n7 8\n", 0, 4, "7 8"},
                                         TPointLine{"x_infinite", "1e5120 4\n7 8\n", Infinity, 4, "7 8"},
                                         TPointLine{"negative_zero", "-0 4\n7 8\n", -0.0, 4, "7 8"},
                                         TPointLine{"fraction_and_large", "0.1 1e308\n7 8\n", 0.1, 1e308, "7 8"},
                                         TPointLine{"lone_carriage_return", "3 4\r5 6\n7 8\n", 3, 4,
                                                    "7 8"},  // a lone CR does not end the line
                                         TPointLine{"carriage_returns_before_line_feed", "3 4\r\r\n7 8\n", 3, 4,
                                                    "7 8"},  // CR CR LF: the second CR begins the line end
                                         TPointLine{"empty_line_after", "3 4\n\r\n7 8\n", 3, 4,
                                                    "7 8"},  // the empty line is skipped by the next number
                                         TPointLine{"cut_by_the_end", "5", 5, 0,
                                                    "0 0"},  // a token cut by the end of input is complete
                                         TPointLine{"empty", "", 0, 0, "0 0"}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(ConsoleTest, AMalformedNumberStillReadsTheNextOneThenFails) {
  Restart("3,4\n5 6\n7 8\n");
  EXPECT_EQ(IOCodeOf([] { ReadPoint(); }), 106);
  EXPECT_EQ(NextPoint(), "7 8");  // Y came from the next line, whose rest was discarded
  Restart("abc 4 5\n7 8\n");
  EXPECT_EQ(IOCodeOf([] { ReadPoint(); }), 106);
  EXPECT_EQ(NextPoint(), "7 8");
}

TEST_F(ConsoleTest, AnOverflowingCoordinateEndsTheStatementAtOnce) {
  Restart("1e400 4\n7 8\n");
  EXPECT_THROW(ReadPoint(), EOverflow);
  EXPECT_EQ(NextPoint(), "4 7");  // Y was never read, nor the line end
  Restart("abc 1e400\n");
  EXPECT_THROW(ReadPoint(), EOverflow);  // the overflow, not the malformed X, ends the run
  EXPECT_EQ(PendingIOError, 106);
  DropPendingIOError();
}

TEST_F(ConsoleTest, AnOverlongTokenIsOneMalformedNumber) {
  for (const std::size_t length : {65, 70}) {
    Restart(std::string(length, '1') + " 2 3\n7 8\n");
    EXPECT_EQ(IOCodeOf([] { ReadPoint(); }), 106) << length;
    EXPECT_EQ(NextPoint(), "7 8") << length;  // the ones were one token, 2 was Y, 3 was discarded
  }
  Restart(std::string(64, '1') + " 2\n");
  EXPECT_TRUE(SameDouble(ReadPoint().X, Decimal(std::string(64, '1').c_str())));
}

TEST_F(ConsoleTest, ByteTwentySixEndsTheInputForGood) {
  Console.Input = "3\x1A 4\n5 6\n";
  const TPointXY point = ReadPoint();
  EXPECT_EQ(point.X, 3);
  EXPECT_EQ(point.Y, 0);
  const std::size_t reads = Console.Reads;
  const TPointXY next = ReadPoint();
  WaitForEnter();
  EXPECT_EQ(next.X, 0);
  EXPECT_EQ(next.Y, 0);
  EXPECT_EQ(Console.Reads, reads);  // nothing after the byte is read, not even by the system
}

TEST_F(ConsoleTest, WaitForEnterTakesOneWholeNewLine) {
  Console.Input = "1 2\n3 4\n5 6\n";
  ReadPoint();
  WaitForEnter();
  EXPECT_EQ(NextPoint(), "5 6");
}

TEST_F(ConsoleTest, InputIsReadInRefillsOf128Bytes) {
  Console.Input = std::string(200, ' ') + "1 2\n";
  ReadPoint();
  EXPECT_EQ(Console.Reads, 2u);
  WaitForEnter();
  EXPECT_EQ(Console.Reads, 3u);  // the end of input is one more system read, then never again
  WaitForEnter();
  EXPECT_EQ(Console.Reads, 3u);
  EXPECT_EQ(Console.ReadSizes, std::vector<std::int32_t>(3, 128));

  // 252 blanks and "1 2\n" fill two refills exactly: the line ends in the second.
  Restart(std::string(252, ' ') + "1 2\n");
  Console.Reads = 0;
  ReadPoint();
  EXPECT_EQ(Console.Reads, 2u);
}

// Wherever the refill falls in a line (inside a token, between a token and the
// byte that ends it, between CR and LF, in the rest that is discarded, at a byte
// 26), the line reads the same, and no byte is read twice or left out.
TEST_F(ConsoleTest, WhereARefillFallsChangesNothing) {
  const struct {
    std::string Text;
    double X, Y;
    const char* NextLine;
  } lines[] = {
      {"12 34\r\n56 78\n", 12, 34, "56 78"},
      {"-1.5e1 2.25 rest\r\r9\r\n56 78\n", -15, 2.25, "56 78"},
      {"12 34\r5 6\n56 78\n", 12, 34, "56 78"},  // a lone CR does not end the line
      {"12 34\x1A\n56 78\n", 12, 34, "0 0"},     // nothing after a byte 26 is read
      {"12\x1A 34\n", 12, 0, "0 0"},
      {"12 34 rest\x1A\n56 78\n", 12, 34, "0 0"},
      {std::string(64, '1') + " 2\n56 78\n", Decimal(std::string(64, '1').c_str()), 2, "56 78"},
  };
  for (const auto& line : lines) {
    // The last byte the two points need: a byte 26, or the last line end.
    const std::size_t last = std::min(line.Text.find('\x1A'), line.Text.size() - 1);
    for (std::size_t split = 0; split <= line.Text.size(); ++split) {
      SCOPED_TRACE(testing::PrintToString(line.Text) + " from byte " + std::to_string(split) +
                   " on in the second refill");
      Restart(std::string(128 - split, ' ') + line.Text);
      Console.Reads = 0;
      const TPointXY point = ReadPoint();
      EXPECT_TRUE(SameDouble(point.X, line.X));
      EXPECT_TRUE(SameDouble(point.Y, line.Y));
      EXPECT_EQ(NextPoint(), line.NextLine);
      EXPECT_EQ(Console.Reads, split <= last ? 2u : 1u);
    }
  }
}

TEST_F(ConsoleTest, AFailedReadIsTheEndForThatByteOnly) {
  Console.ReadError = EISDIR;
  EXPECT_EQ(IOCodeOf([] { ReadPoint(); }), 21);  // EISDIR has no text of its own
  EXPECT_EQ(Console.Reads, 3u);                  // X, Y and the line end each asked the system again
  Console.ReadError = 0;
  Console.Input = "5 6\n";
  EXPECT_EQ(ReadPoint().X, 5);
}

TEST_F(ConsoleTest, AnInputThatCannotBeHadIsCode104AndIsTriedAgain) {
  Console.InputOpen = false;
  EXPECT_EQ(IOCodeOf([] { ReadPoint(); }), 104);
  Console.InputOpen = true;
  Console.Input = "5 6\n";
  EXPECT_EQ(ReadPoint().X, 5);
}

TEST_F(ConsoleTest, APipeGetsItsOutputIn128ByteWritesAndAtTheEnd) {
  WriteText(std::string(100, 'a'));
  WriteLine({std::string(26, 'b'), "c"});  // 100 + 27 + 2 = 129: the buffer fills once
  ASSERT_EQ(Console.OutputWrites.size(), 1u);
  EXPECT_EQ(Console.OutputWrites[0].size(), 128u);
  WriteText(std::string(127, 'd'));  // 1 waiting + 127 exactly fills the buffer, which goes out
  EXPECT_EQ(Console.OutputWrites.size(), 2u);
  WriteText("e");
  FlushOutput();
  EXPECT_EQ(Console.OutputWrites.size(), 3u);
  EXPECT_EQ(Console.Output, std::string(100, 'a') + std::string(26, 'b') + "c\r\n" + std::string(127, 'd') + "e");
}

// A line that fills the buffer exactly goes out at once; one byte less waits.
// With the line end split by the buffer's end, its LF waits for the next write.
TEST_F(ConsoleTest, ALineThatFillsTheBufferGoesOutAtOnce) {
  const struct {
    std::size_t Text;  // bytes of the line before its CR LF, after 100 waiting
    std::size_t WrittenAtOnce;
    std::vector<std::size_t> Writes;  // after the last write-out too
  } lines[] = {{25, 0, {127}}, {26, 128, {128}}, {27, 128, {128, 1}}, {28, 128, {128, 2}}};
  for (const auto& line : lines) {
    SCOPED_TRACE(std::to_string(line.Text) + " bytes of text");
    TMemoryConsole console;
    UseMemoryConsole(console);
    WriteText(std::string(100, 'a'));
    WriteLine({std::string(line.Text - 1, 'b'), "c"});
    EXPECT_EQ(console.Output.size(), line.WrittenAtOnce);
    FlushOutput();
    EXPECT_EQ(console.Output, std::string(100, 'a') + std::string(line.Text - 1, 'b') + "c\r\n");
    std::vector<std::size_t> writes;
    for (const std::string& write : console.OutputWrites) writes.push_back(write.size());
    EXPECT_EQ(writes, line.Writes);
  }
}

TEST_F(ConsoleTest, ACharacterDeviceGetsOneWritePerStatement) {
  Console.OutputType = platform::TFileType::Char;
  WriteText("prompt: ");
  WriteLine({"1.000", " ", "2.000"});
  WriteText(std::string(300, 'x'));
  ASSERT_EQ(Console.OutputWrites.size(), 5u);  // 300 bytes: two full buffers, then the rest
  EXPECT_EQ(Console.OutputWrites[0], "prompt: ");
  EXPECT_EQ(Console.OutputWrites[1], "1.000 2.000\r\n");
  EXPECT_EQ(Console.OutputWrites[4].size(), 44u);
}

TEST_F(ConsoleTest, AFailedWriteDropsTheRestAndEndsTheStatement) {
  Console.OutputType = platform::TFileType::Char;
  Console.WriteError = ENOSPC;
  EXPECT_EQ(IOCodeOf([] { WriteText("prompt: "); }), IOCodeOfSystemError(ENOSPC));
  Console.WriteError = 0;
  WriteText("next");
  EXPECT_EQ(Console.Output, "next");
}

TEST_F(ConsoleTest, AFailedWriteDropsTheRestOfEveryPieceOfTheLine) {
  WriteText(std::string(100, 'a'));
  Console.NextWriteError = EIO;
  // The buffer fills within the first piece; its write fails.
  EXPECT_EQ(IOCodeOf([] { WriteLine({std::string(30, 'b'), "ccc", " ", "ddd"}); }), IOCodeOfSystemError(EIO));
  FlushOutput();
  EXPECT_EQ(Console.Output, "\r\n");  // only the line end, written after the failure
}

// Two flows that end with the same statement, run from one call site: each
// failure must carry a place in its own flow, even where the statement is the
// flow's last step.
[[gnu::noinline]] void WritesThenWaits() {
  WriteText("a");
  WaitForEnter();
}
[[gnu::noinline]] void Waits() { WaitForEnter(); }

[[gnu::noinline]] const void* FailureAddressIn(void (*flow)()) {
  try {
    flow();
  } catch (const EInOutError& failure) {
    return failure.FailureAddress;
  }
  return nullptr;
}

TEST_F(ConsoleTest, AStatementAtTheEndOfAFlowReportsAPlaceInThatFlow) {
  Console.ReadError = EIO;
  const void* first = FailureAddressIn(WritesThenWaits);
  const void* second = FailureAddressIn(Waits);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
}

TEST_F(ConsoleTest, AnOutputThatCannotBeHadOrIsOfNoKnownKindIsCode105) {
  Console.OutputOpen = false;
  EXPECT_EQ(IOCodeOf([] { WriteText("lost"); }), 105);
  Console.OutputOpen = true;
  Console.OutputType = platform::TFileType::Unknown;
  EXPECT_EQ(IOCodeOf([] { WriteLine("lost"); }), 105);
  Console.OutputType = platform::TFileType::DiskOrPipe;
  WriteText("kept");
  FlushOutput();
  EXPECT_EQ(Console.Output, "kept");
}

// A device that takes a few bytes a call gets every byte all the same, to
// standard output of either kind and to standard error.
TEST_F(ConsoleTest, AWriteThatTakesPartOfTheBytesGoesOnWithTheRest) {
  const struct {
    void (*Flow)();
    const char* Input;
  } runs[] = {
      {RunAnalyser, "0 0\n3 0\n0 4\n\n"},    // the whole dialogue
      {RunAnalyser, "0 0\n3 0\n1e400 0\n"},  // three prompts, then a report
      {RunCheck, "0 0\n1 1\n2 2\n\n"},       // the line of no triangle
  };
  for (const auto& run : runs) {
    for (const platform::TFileType type : {platform::TFileType::Char, platform::TFileType::DiskOrPipe}) {
      SCOPED_TRACE(std::string(run.Input) + (type == platform::TFileType::Char ? " at a console" : " into a pipe"));
      TMemoryConsole whole, stingy;
      whole.Input = stingy.Input = run.Input;
      whole.OutputType = stingy.OutputType = type;
      stingy.WriteSizes = {1, 2, 3};
      const int status = RunInMemory(whole, run.Flow);
      EXPECT_EQ(RunInMemory(stingy, run.Flow), status);
      EXPECT_EQ(stingy.Output, whole.Output);
      EXPECT_EQ(stingy.Error, whole.Error);
      EXPECT_GT(stingy.Writes, stingy.Output.size() / 2);  // the writes were short indeed
      EXPECT_GT(whole.Output.size(), verify::Prompts.size() - 1);
    }
  }
}

// Ctrl+C or Ctrl+Break during a read at a console ends the run there, as the
// system ends the process: no more prompts or results, no report, and nothing of
// what waits in the buffer. It is no end of input, which would let the run go on
// to an end that looks like success.
struct TInterruptedRun {
  const char* Name;
  void (*Flow)();
  const char* Input;
  std::size_t InterruptedRead;
  std::size_t PromptsShown;  // at a console; into a pipe nothing leaves the buffer
};

void PrintTo(const TInterruptedRun& run, std::ostream* out) { *out << run.Name; }

class InterruptedRun : public ConsoleTest, public testing::WithParamInterface<TInterruptedRun> {};

TEST_P(InterruptedRun, EndsTheRunWithNothingMoreWritten) {
  for (const platform::TFileType type : {platform::TFileType::Char, platform::TFileType::DiskOrPipe}) {
    SCOPED_TRACE(type == platform::TFileType::Char ? "at a console" : "into a pipe");
    TMemoryConsole console;
    console.Input = GetParam().Input;
    console.InterruptedRead = GetParam().InterruptedRead;
    console.OutputType = type;
    EXPECT_THROW(RunInMemory(console, GetParam().Flow), TInterruptedRunEnd);
    EXPECT_EQ(console.Reads, GetParam().InterruptedRead);
    EXPECT_EQ(console.Output, type == platform::TFileType::Char
                                  ? verify::Prompts.substr(0, verify::PromptLength * GetParam().PromptsShown)
                                  : "");
    EXPECT_EQ(console.Error, "");
  }
}

INSTANTIATE_TEST_SUITE_P(AtAConsole, InterruptedRun,
                         testing::Values(TInterruptedRun{"check_at_the_first_point", RunCheck, "", 1, 1},
                                         TInterruptedRun{"check_at_the_second_point", RunCheck, "0 0\n", 2, 2},
                                         TInterruptedRun{"check_at_the_pause", RunCheck, "0 0\n3 0\n0 4\n", 2, 3},
                                         TInterruptedRun{"analyser_at_the_third_point", RunAnalyser, "0 0\n3 0\n", 2,
                                                         3},
                                         TInterruptedRun{"analyser_at_the_first_point", RunAnalyser, "", 1, 1}),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace trelvin
