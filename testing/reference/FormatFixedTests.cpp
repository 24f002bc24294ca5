// Texts of real numbers: the digit string, its cut, and the fixed and scientific forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::FormatFixed;
using Reference::FromDouble;

// Width 0 adds no padding, so the defaults show the bare text with three decimals.
std::string Text(double v, int width = 0, int decimals = 3) { return FormatFixed(FromDouble(v), width, decimals); }

// Rounding happens twice: first to an integer count of 10^−17 of the scaled value, then half up at
// the cut. The neighbour just below 0.0005 becomes 50000000000000 in the first stage, so the
// second sees an exact half and gives 0.001. The double for 9.9995 lies far enough below to keep a
// 4 there and stays 9.999. The scientific form starts from the estimate floor(e · 19728 / 65536):
// e = 119 gives 35 and stays fixed, e = 120 gives 36, which is why 1e36 is still written out.
TEST(FormatFixed, AltitudeTexts) {
  const double largest = std::numeric_limits<double>::max();
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {D("4.8"), "4.800"},
      {D("2.4"), "2.400"},
      {D("0.5"), "0.500"},
      {0.0, "0.000"},
      {D("0.0004999"), "0.000"},
      {D("0.0005"), "0.001"},
      {std::nextafter(D("0.0005"), 0.0), "0.001"},
      {D("1.0625"), "1.063"},
      {D("2.0005"), "2.001"},
      {D("9.9995"), "9.999"},
      {D("9.9996"), "10.000"},
      {D("999.9995"), "1000.000"},
      {D("12.5"), "12.500"},
      {D("123456789.123456"), "123456789.123"},
      {D("1e20"), "100000000000000000000.000"},
      {D("12345678901234567168"), "12345678901234567170.000"},
      {D("1e36"), "1000000000000000042000000000000000000.000"},
      {std::nextafter(std::ldexp(1.0, 120), 0.0), "1329227995784915725000000000000000000.000"},
      {std::ldexp(1.0, 120), " 1.3E+0036"},
      {D("1e40"), " 1.0E+0040"},
      {D("9.96e39"), " 1.0E+0040"},
      {largest, " 1.8E+0308"},
      {D("-0.0001"), "-0.000"},
      {-0.0, "-0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Value), c.Text) << c.Value;
}

// Padding goes on the left, and a text longer than the width is kept whole.
TEST(FormatFixed, WidthAndDecimals) {
  const struct {
    double Value;
    int Width, Decimals;
    const char* Text;
  } cases[] = {
      {1.5, 8, 2, "    1.50"},
      {-2.5, 6, 1, "  -2.5"},
      {123.456, 2, 1, "123.5"},  // never cut
      {2.5, 0, 0, "3"},          // no point; the half goes up
      {0.5, 0, 0, "1"},
      {1.5, -3, -1, "2"},                           // negative counts act as 0
      {D("0.1"), 0, 20, "0.10000000000000001000"},  // 17 decimals in the digit string, then zeros
      {12.5, 0, 20, "12.50000000000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.Value, c.Width, c.Decimals), c.Text) << c.Value << ' ' << c.Width << ' ' << c.Decimals;
  // The text takes 4 of the 255 columns, which leaves 251 spaces.
  EXPECT_EQ(Text(1.5, 300, 2), std::string(251, ' ') + "1.50");  // widths above 255 act as 255
  // The 5 is the first of the 216 decimals, so 215 zeros follow.
  EXPECT_EQ(Text(1.5, 0, 300), "1.5" + std::string(215, '0'));   // decimals above 216 act as 216
}

// The width also sets the mantissa's digit count, width − 8 held between 2 and 18: 0 gives 2, 12
// gives 4, and 26 or more gives 18. A full text is 26 characters, so width 30 adds four spaces
// before the sign column.
TEST(FormatFixed, ScientificMantissa) {
  // The estimate steps from 36 to 37 at this power, so neighbouring doubles reach the mantissa
  // code by different branches: m near 10.63 has lead digit 1, m near 1.063 has lead digit 0.
  const double twoTo123 = std::ldexp(1.0, 123);
  const struct {
    const char* What;
    double Value;
    int Width;
    const char* Text;
  } cases[] = {
      {"m of 10 or more is rounded afresh", D("1.26e38"), 0, " 1.3E+0038"},
      {"four significant digits", D("1.26e38"), 12, " 1.260E+0038"},
      {"at most eighteen", D("1.26e38"), 30, "     1.25999999999999997E+0038"},
      {"just below 10^37, m below 10", D("1e37"), 26, " 9.99999999999999954E+0036"},
      {"just above 10^37, m of 10", std::nextafter(D("1e37"), 1e38), 26, " 1.00000000000000007E+0037"},
      {"just below 2^123, m near 10.63", std::nextafter(twoTo123, 0.0), 0, " 1.1E+0037"},
      {"the same with all digits", std::nextafter(twoTo123, 0.0), 26, " 1.06338239662793258E+0037"},
      {"2^123, m near 1.063", twoTo123, 26, " 1.06338239662793270E+0037"},
      {"negative", D("-1e40"), 0, "-1.0E+0040"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Value, c.Width), c.Text) << c.What;
}

// These values have no double equivalent, so their fields are passed directly. The largest finite
// one scales by 10^4931 to m near 11.897, which rounds to 12 and raises the exponent to 4932.
TEST(FormatFixed, ExtendedValuesBeyondTheDoubleRange) {
  EXPECT_EQ(FormatFixed({false, 0x7FFE, ~std::uint64_t{0}}, 0, 3), " 1.2E+4932");
  EXPECT_EQ(FormatFixed({true, 0, 1}, 0, 3), "-0.000");
}

}  // namespace
}  // namespace ReferenceTests
