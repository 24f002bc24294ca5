// The test side's own helpers: a fault here would make every test that uses them
// expect the wrong bytes, or let a wrong report pass.
#include <gtest/gtest.h>

#include <stdexcept>

#include "verify/cases/Cases.h"
#include "verify/cases/Cp1251.h"
#include "verify/cases/ExtendedHex.h"
#include "verify/cases/FailureReport.h"
#include "verify/cases/Texts.h"

namespace trelvin::verify {
namespace {

TEST(Cp1251, GivesEachRussianLetterItsByte) {
  EXPECT_EQ(Cp1251("АБЯабя"), "\xC0\xC1\xDF\xE0\xE1\xFF");
  EXPECT_EQ(Cp1251("Ёё AB: \r\n"), "\xA8\xB8 AB: \r\n");
  EXPECT_EQ(Prompts.size(), 3 * PromptLength);
  EXPECT_EQ(Prompts.substr(25, 3), "\xC0: ");  // the Cyrillic А, not the Latin A
  EXPECT_EQ(Prompt(1) + Prompt(2), Prompts.substr(PromptLength));
  EXPECT_EQ(Prompt(2).substr(24), " C: ");
  EXPECT_EQ(Cp1251("€ № « » Ґ ґ Џ"), "\x88 \xB9 \xAB \xBB \xA5 \xB4 \x8F");
  EXPECT_THROW(Cp1251("½"), std::invalid_argument);         // no byte for it
  EXPECT_THROW(Cp1251("\xD0"), std::invalid_argument);      // a sequence cut short
  EXPECT_THROW(Cp1251("\xC0\x80"), std::invalid_argument);  // an overlong form
}

constexpr const char* Report = "Exception EInOutError in module trelvin at 0000ABCD.\r\nInvalid numeric input.\r\n";

TEST(FailureReportReader, TakesThePartsOfAReport) {
  const auto report = ParseFailureReport(Report);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->ClassName, "EInOutError");
  EXPECT_EQ(report->Module, "trelvin");
  EXPECT_EQ(report->Address, "0000ABCD");
  EXPECT_EQ(report->MessageLine, "Invalid numeric input.");
  const auto spaced = ParseFailureReport("Exception EOverflow in module my prog.exe at 00000010.\r\n.\r\n");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->Module, "my prog.exe");
  EXPECT_EQ(WithoutAddress(std::string(Report) + "\r\n"), ReportOf("trelvin", "EInOutError", "Invalid numeric input"));
}

TEST(FailureReportReader, RefusesWhatIsNotExactlyAReport) {
  const char* const texts[] = {
      "Exception EInOutError in module trelvin at 0000abcd.\r\nInvalid numeric input.\r\n",     // lower-case hex
      "Exception EInOutError in module trelvin at 000ABCD.\r\nInvalid numeric input.\r\n",      // seven digits
      "Exception EInOutError in module trelvin at 0000ABCD\r\nInvalid numeric input.\r\n",      // no full stop
      "Exception EInOutError in module trelvin at 0000ABCD.\nInvalid numeric input.\r\n",       // LF alone
      "Exception EInOutError in module trelvin at 0000ABCD.\r\nInvalid numeric input.",         // no line end
      "Exception EInOutError in module trelvin at 0000ABCD.\r\nInvalid\r\nnumeric input.\r\n",  // three lines
      "Exception  in module trelvin at 0000ABCD.\r\nInvalid numeric input.\r\n",                // no class
      "",
  };
  for (const char* text : texts) EXPECT_FALSE(ParseFailureReport(text)) << text;
  EXPECT_FALSE(ParseStandardError(Report));  // standard error ends with one more empty line
  EXPECT_TRUE(ParseStandardError(std::string(Report) + "\r\n"));
  EXPECT_EQ(WithoutAddress("no report"), "no report");
}

TEST(FailureReportReader, AddsTheFullStopOnlyWhereTheMessageLacksOne) {
  EXPECT_EQ(MessageLineOf("I/O error 6"), "I/O error 6.");
  EXPECT_EQ(MessageLineOf("Ends with a stop."), "Ends with a stop.");
  EXPECT_EQ(MessageLineOf(""), "");
}

struct THexCase {
  const char* Text;
  TExtendedBits Value;
  const char* Written;  // FormatExtendedHex's form, where it differs from Text
};

// Hex floats name extended values exactly, in and out: the ones the tables use.
TEST(ExtendedHex, ReadsAndWritesTheValueItNames) {
  constexpr std::uint64_t One = TExtendedBits::IntegerBit;
  const THexCase cases[] = {
      {"0x1p+0", {false, 0x3FFF, One}, nullptr},
      {"-0x1.8p+3", {true, 0x4002, One | One >> 1}, nullptr},
      {"0x1.fffffffffffffffep+16383", {false, 0x7FFE, ~0ull}, nullptr},
      {"0x1.999999999999999ap-4", {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD}, nullptr},
      {"-0x1.9c1a97649a356d4ep13287", {true, 0x3FFF + 13287, 0xCE0D4BB24D1AB6A7}, "-0x1.9c1a97649a356d4ep+13287"},
      {"0x0.0000000000000006p-16382", {false, 0, 3}, nullptr},
      {"0x0.8p-16382", {false, 0, One >> 1}, "0x0.8000000000000000p-16382"},
      {"0x10p-4", {false, 0x3FFF, One}, "0x1p+0"},
      {"0x0p+0", {}, nullptr},
      {"-0x0p+0", {true}, nullptr},
      {"inf", {false, 0x7FFF, One}, nullptr},
      {"-inf", {true, 0x7FFF, One}, nullptr},
      {"nan", {false, 0x7FFF, One | One >> 1}, nullptr},
  };
  for (const THexCase& c : cases) {
    const std::optional<TExtendedBits> value = ParseExtendedHex(c.Text);
    ASSERT_TRUE(value) << c.Text;
    EXPECT_EQ(*value, c.Value) << c.Text;
    EXPECT_EQ(FormatExtendedHex(c.Value), c.Written ? c.Written : c.Text);
  }
}

TEST(ExtendedHex, RefusesWhatTheFormatDoesNotHoldExactly) {
  const char* const texts[] = {
      "0x1.00000000000000001p+0",     // 65 significant bits
      "0x1p+16384",                   // beyond the largest finite value
      "0x0.0000000000000001p-16382",  // half the smallest subnormal
      "0x1.8p-16446",                 // a subnormal with a bit below the last place
      "0x1p",
      "0x.p+0",
      "1.5",
      "0x1.g",
      "infinity",
      "",
  };
  for (const char* text : texts) EXPECT_FALSE(ParseExtendedHex(text)) << text;
}

// Every table loads, and its texts come out in Windows-1251 with their escapes
// and repeats undone.
TEST(CaseTables, ReadTheirTextsAsBytes) {
  const auto named = [](const auto& cases, const char* name) {
    for (const auto& c : cases)
      if (c.Name == name) return c;
    throw std::out_of_range(name);
  };
  EXPECT_EQ(named(LoadDialogueCases(), "overlong_number").Input, std::string(70, '1') + " 2\n0 0\n0 0\n\n");
  EXPECT_EQ(named(LoadDialogueCases(), "ctrl_z_after_c").Input, "0 0\n1 1\n2 2\x1A\nnever read\n");
  EXPECT_EQ(named(LoadDialogueCases(), "collinear").CheckOutput,
            "\xC8\xE7 \xE4\xE0\xED\xED\xFB\xF5 \xF2\xEE\xF7\xE5\xEA \xED\xE5\xE2\xEE\xE7\xEC\xEE\xE6\xED\xEE "
            "\xEF\xEE\xF1\xF2\xF0\xEE\xE8\xF2\xFC \xF2\xF0\xE5\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA\r\n");
  EXPECT_EQ(named(LoadTokenCases(), "cyrillic_letter").Token, "\xC0");
  EXPECT_EQ(named(LoadNumberTextCases(), "widths_above_255_act_as_255").Text, std::string(254, ' ') + "1");
  EXPECT_FALSE(LoadMeasuresCases().empty());
  EXPECT_FALSE(LoadTriangleCases().empty());
  EXPECT_FALSE(LoadSidesKindCases().empty());
}

}  // namespace
}  // namespace trelvin::verify
