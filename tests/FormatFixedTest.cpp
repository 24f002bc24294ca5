#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "UFormatFixed.h"

namespace trelvin {
namespace {

struct TTextCase {
  double Value;
  int Width, Decimals;
  std::string Text;
};

void PrintTo(const TTextCase& c, std::ostream* os) {
  *os << c.Value << " width " << c.Width << " decimals " << c.Decimals;
}

class NumberText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(NumberText, IsTheCutDigitString) {
  const TTextCase& c = GetParam();
  EXPECT_EQ(FormatFixed(TExtended(c.Value), c.Width, c.Decimals).View(), c.Text);
}

const double Two120 = std::ldexp(1.0, 120);

INSTANTIATE_TEST_SUITE_P(
    ThreeDecimals, NumberText,
    ::testing::Values(
        TTextCase{4.8, 0, 3, "4.800"},  // 4.79999999999999982...: the cut carries up
        TTextCase{2.4, 0, 3, "2.400"}, TTextCase{0.5, 0, 3, "0.500"}, TTextCase{0, 0, 3, "0.000"},
        TTextCase{0.0004999, 0, 3, "0.000"}, TTextCase{0.0005, 0, 3, "0.001"},
        TTextCase{std::nextafter(0.0005, 0.0), 0, 3, "0.001"},               // its 17 decimals read 0.00050000000000000
        TTextCase{1.0625, 0, 3, "1.063"},                                    // a half goes away from zero, not to even
        TTextCase{2.0005, 0, 3, "2.001"}, TTextCase{9.9995, 0, 3, "9.999"},  // 9.999499999999999389...
        TTextCase{9.9996, 0, 3, "10.000"}, TTextCase{999.9995, 0, 3, "1000.000"}, TTextCase{12.5, 0, 3, "12.500"},
        TTextCase{123456789.123456, 0, 3, "123456789.123"}, TTextCase{1e20, 0, 3, "100000000000000000000.000"},
        TTextCase{12345678901234567168.0, 0, 3, "12345678901234567170.000"},  // 19 digits, then zeros
        TTextCase{1e36, 0, 3, "1000000000000000042000000000000000000.000"},
        TTextCase{std::nextafter(Two120, 0.0), 0, 3, "1329227995784915725000000000000000000.000"},
        TTextCase{Two120, 0, 3, " 1.3E+0036"}, TTextCase{1e40, 0, 3, " 1.0E+0040"},
        TTextCase{9.96e39, 0, 3, " 1.0E+0040"},  // the carry raises the exponent
        TTextCase{DBL_MAX, 0, 3, " 1.8E+0308"}, TTextCase{-0.0001, 0, 3, "-0.000"}, TTextCase{-0.0, 0, 3, "-0.000"},
        TTextCase{-2.5, 0, 3, "-2.500"}, TTextCase{-1e40, 0, 3, "-1.0E+0040"}));

INSTANTIATE_TEST_SUITE_P(
    WidthsAndDecimals, NumberText,
    ::testing::Values(TTextCase{4.8, 8, 3, "   4.800"}, TTextCase{4.8, 2, 3, "4.800"},  // never cut
                      TTextCase{-4.8, 7, 1, "   -4.8"},
                      TTextCase{1, 300, 0, std::string(254, ' ') + "1"},  // widths above 255 act as 255
                      TTextCase{2.5, 0, 0, "3"}, TTextCase{1.5, 0, 0, "2"}, TTextCase{0.4, 0, 0, "0"},
                      TTextCase{1.0 / 3, 0, 20, "0.33333333333333331000"},    // 17 decimals from the string, then zeros
                      TTextCase{0.5, 0, 300, "0.5" + std::string(215, '0')},  // decimals above 216 act as 216
                      TTextCase{0.5, 0, -2, "1"},
                      TTextCase{Two120, 12, 3, " 1.329E+0036"},                    // width - 8 significant digits
                      TTextCase{Two120, 30, 3, "     1.32922799578491587E+0036"},  // at most 18 of them
                      TTextCase{Two120, 9, 3, " 1.3E+0036"},                       // at least 2
                      TTextCase{INFINITY, 0, 3, "Inf"},                            // never an altitude, but named
                      TTextCase{-INFINITY, 6, 3, "  -Inf"}, TTextCase{NAN, 0, 3, "NaN"}));

// From 10^37 up a normalised m may lie from 10 to 16: the mantissa is m rounded to
// the significant digits shown, like any other.
INSTANTIATE_TEST_SUITE_P(
    MantissaFromTenToSixteen, NumberText,
    ::testing::Values(TTextCase{std::nextafter(1e37, INFINITY), 0, 3, " 1.0E+0037"},  // m just above 10
                      TTextCase{1.26e38, 0, 3, " 1.3E+0038"},
                      TTextCase{1.59e38, 0, 3, " 1.6E+0038"},  // m just below 16
                      TTextCase{1.59e38, 12, 3, " 1.590E+0038"}, TTextCase{1.0999e37, 13, 3, " 1.0999E+0037"}));

}  // namespace
}  // namespace trelvin
