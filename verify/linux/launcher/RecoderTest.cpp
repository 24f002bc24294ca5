// The translation of trelvin-term, fed the way a terminal delivers bytes: in
// pieces that may end inside a character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "launcher/URecoder.h"

namespace {

using trelvin::term::TRecoder;

std::string ConvertInPieces(TRecoder& recoder, std::string_view text, std::size_t pieceSize) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); at += pieceSize) recoder.Convert(text.substr(at, pieceSize), out);
  return out;
}

// Every byte of Windows-1251 that is a character (all but 0x98), in order.
std::string AllCp1251Characters() {
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(Recoder, KeyboardTextArrivesWholeHoweverItIsCut) {
  // Two-byte Cyrillic letters, a three-byte euro sign, ASCII and a line end.
  const std::string_view typed = "Ёлка, ёж и € 5\r";
  const std::string expected = "\xA8\xEB\xEA\xE0, \xB8\xE6 \xE8 \x88 5\r";
  for (const std::size_t pieceSize : {1, 2, 3, 5, 64}) {
    TRecoder toProgram("CP1251", "UTF-8");
    ASSERT_TRUE(toProgram.IsOpen());
    EXPECT_EQ(ConvertInPieces(toProgram, typed, pieceSize), expected) << "pieces of " << pieceSize;
    EXPECT_EQ(toProgram.Pending(), 0u);
  }
}

TEST(Recoder, HalfACharacterWaitsForItsRest) {
  TRecoder toProgram("CP1251", "UTF-8");
  std::string out;
  toProgram.Convert("\xD0", out);  // first byte of "Я"
  EXPECT_EQ(out, "");
  EXPECT_EQ(toProgram.Pending(), 1u);
  toProgram.Convert("\xAF!", out);
  EXPECT_EQ(out, "\xDF!");
  EXPECT_EQ(toProgram.Pending(), 0u);
}

TEST(Recoder, EveryCp1251CharacterGoesToUtf8AndBack) {
  TRecoder toTerminal("UTF-8", "CP1251");
  TRecoder toProgram("CP1251", "UTF-8");
  const std::string bytes = AllCp1251Characters();
  const std::string shown = ConvertInPieces(toTerminal, bytes, 7);
  EXPECT_NE(shown.find("АБВ"), std::string::npos);
  EXPECT_EQ(ConvertInPieces(toProgram, shown, 1), bytes);
}

struct TStrayCase {
  const char* Name;
  const char* From;
  const char* To;
  std::string_view Input;
  std::string_view Output;
};

void PrintTo(const TStrayCase& strayCase, std::ostream* out) { *out << strayCase.Name; }

class RecoderStray : public testing::TestWithParam<TStrayCase> {};

// A byte or character with no place in the target becomes '?', and the bytes
// after it are still translated.
TEST_P(RecoderStray, BecomesAQuestionMarkAndTheRestGoesOn) {
  const TStrayCase& c = GetParam();
  TRecoder recoder(c.To, c.From);
  std::string out;
  recoder.Convert(c.Input, out);
  EXPECT_EQ(out, c.Output);
  EXPECT_EQ(recoder.Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, RecoderStray,
                         testing::Values(TStrayCase{"NoCharacterInCp1251", "CP1251", "UTF-8", "\xC0\x98\xC0", "А?А"},
                                         TStrayCase{"BrokenUtf8", "UTF-8", "CP1251", "\xFF\xD0\xAF", "?\xDF"},
                                         TStrayCase{"LetterMissingFromCp1251", "UTF-8", "CP1251", "中Я", "?\xDF"}),
                         [](const testing::TestParamInfo<TStrayCase>& testCase) { return testCase.param.Name; });

TEST(Recoder, UnknownEncodingIsReported) { EXPECT_FALSE(TRecoder("CP1251", "NO-SUCH-ENCODING").IsOpen()); }

}  // namespace
