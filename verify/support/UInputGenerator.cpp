#include "verify/support/UInputGenerator.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/UExtendedBits.h"
#include "core/UNumberToken.h"

namespace trelvin::verify {
namespace {

std::string Printed(const char* format, int precision, double value) {
  char text[80];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

double Towards(double value, double target, int steps) {
  for (; steps > 0; --steps) value = std::nextafter(value, target);
  return value;
}

// Powers and logarithms of ten in plain double arithmetic, the same on every
// system: the libraries' pow and log10 differ between systems in their last
// bits (MinGW's pow of an integer power of ten by up to hundreds of units).
constexpr double Ln10 = 2.30258509299404568402;
constexpr double Ln2 = 0.69314718055994530942;

// e^y for 0 <= y < Ln10, by its Taylor series.
double ExpOfFraction(double y) {
  double term = 1, sum = 1;
  for (int n = 1; n < 30; ++n) {
    term *= y / n;
    sum += term;
  }
  return sum;
}

double Log10(double x) {
  int exponent;
  const double m = std::frexp(x, &exponent);  // in [0.5, 1)
  const double z = (m - 1) / (m + 1), z2 = z * z;
  double term = z, sum = 0;  // ln m = 2 atanh z, |z| <= 1/3
  for (int n = 1; n < 80; n += 2) {
    sum += term / n;
    term *= z2;
  }
  return (exponent * Ln2 + 2 * sum) / Ln10;
}

}  // namespace

double PowerOfTen(double exponent) {
  const double whole = std::floor(exponent);
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", static_cast<int>(whole));
  const double power = std::strtod(text, nullptr);  // the nearest double, on every system
  return whole == exponent ? power : power * ExpOfFraction((exponent - whole) * Ln10);
}

double TRandom::LogUniform(double low, double high) { return PowerOfTen(Uniform(Log10(low), Log10(high))); }

std::string TRandom::Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

std::string TInputGenerator::Token() {
  if (Random.OneIn(4)) return PointedDigits();
  std::string t;
  if (Random.OneIn(3)) t += Random.OneIn(2) ? '-' : '+';
  const int shape = Random.Below(8);
  const int integerDigits = shape == 0 ? Random.Below(64) : Random.Below(shape < 4 ? 20 : 8);
  if (Random.OneIn(5)) t += std::string(static_cast<std::size_t>(Random.Below(10)), '0');
  t += Random.Digits(integerDigits);
  if (Random.OneIn(2)) t += '.' + Random.Digits(Random.Below(shape == 1 ? 40 : 12));
  if (!Random.OneIn(3)) {
    t += Random.OneIn(2) ? 'e' : 'E';
    if (Random.OneIn(2)) t += Random.OneIn(2) ? '-' : '+';
    static const int pivots[] = {0, 5, 22, 27, 28, 300, 308, 324, 4931, 4932, 4951, 4965, 5119, 5120, 5150};
    const int pivot = pivots[Random.Below(static_cast<int>(std::size(pivots)))];
    const int exponent = std::max(0, pivot + Random.Below(41) - 20);
    if (Random.OneIn(6)) t += std::string(static_cast<std::size_t>(Random.Below(5)), '0');
    // Now and then an exponent too long for 32 bits.
    t += std::to_string(Random.OneIn(20) ? exponent * 100000 + Random.Below(100000) : exponent);
  }
  if (Random.OneIn(25)) {
    static const char stray[] = "+-.eE,x";
    const std::size_t at = static_cast<std::size_t>(Random.Below(static_cast<int>(t.size()) + 1));
    t.insert(at, 1, stray[Random.Below(7)]);
  }
  if (t.size() > NumberTokenCapacity) t.resize(NumberTokenCapacity);
  return t;
}

// Up to 20 digits with a point, at times a small exponent: most are an exact
// integer over an exact power of ten, and the longest pass the 19 digits that a
// 64-bit integer holds.
std::string TInputGenerator::PointedDigits() {
  std::string t;
  if (Random.OneIn(4)) t += Random.OneIn(2) ? '-' : '+';
  const int digits = 1 + Random.Below(20);
  const int point = Random.Below(digits + 1);
  t += Random.Digits(point);
  t += '.';
  t += Random.Digits(digits - point);
  if (Random.OneIn(5)) {
    t += 'e';
    t += std::to_string(Random.Below(61) - 40);
  }
  return t;
}

std::string TInputGenerator::TypedToken() {
  const int kind = Random.Below(10);
  const int decimals = 1 + Random.Below(3);
  if (kind < 4) return std::to_string(static_cast<long long>(Random.LogUniform(1, 100000)));
  if (kind < 8) return Printed("%.*f", decimals, Random.LogUniform(0.01, 10000));
  if (kind == 8) return Printed("%.*e", decimals, Random.LogUniform(1e-6, 1e12));
  std::string t(1, Random.OneIn(2) ? '-' : '+');
  t += Printed("%.*f", decimals, Random.LogUniform(0.1, 1000));
  return t;
}

std::string TInputGenerator::LongToken() {
  const int digits = 15 + Random.Below(3);
  return Printed("%.*g", digits, Random.LogUniform(1e-3, 1e7));
}

std::string TInputGenerator::PrintedDouble() {
  const double value = AnyDouble();
  const int digits = 1 + Random.Below(21);
  return Printed(Random.OneIn(2) ? "%.*e" : "%.*g", digits, value);
}

// Any magnitude from 1e-300 to 1e308, a small integer, or zero.
double TInputGenerator::Coordinate() {
  switch (Random.Below(6)) {
    case 0: return static_cast<double>(Random.Below(2001) - 1000);
    case 1: return 0;
    default: {
      const double magnitude = PowerOfTen(Random.Uniform(-300, 308));
      return Random.OneIn(2) ? -magnitude : magnitude;
    }
  }
}

TTriangle TInputGenerator::Triangle() {
  TRandom& r = Random;
  switch (r.Below(6)) {
    case 0: return {{Coordinate(), Coordinate()}, {Coordinate(), Coordinate()}, {Coordinate(), Coordinate()}};
    case 1: {
      const auto i = [&] { return static_cast<double>(r.Below(201) - 100); };
      return {{i(), i()}, {i(), i()}, {i(), i()}};
    }
    case 2: {  // C on the line through A and B, moved by a hair
      const double scale = PowerOfTen(r.Uniform(-3, 8));
      const TPointXY a{r.Uniform(-1, 1) * scale, r.Uniform(-1, 1) * scale};
      const TPointXY b{r.Uniform(-1, 1) * scale, r.Uniform(-1, 1) * scale};
      const double t = r.Uniform(-2, 3), hair = PowerOfTen(r.Uniform(-18, -6)) * scale;
      return {a, b, {a.X + t * (b.X - a.X) + hair * r.Uniform(-1, 1), a.Y + t * (b.Y - a.Y)}};
    }
    case 3: {  // right triangles with large legs, some moved off the origin
      const double leg = PowerOfTen(r.Uniform(0, 155)), other = leg * (r.OneIn(2) ? 1 : r.Uniform(0.1, 10));
      if (r.OneIn(2)) return {{0, 0}, {leg, 0}, {0, other}};
      return {{1, 1}, {1 + leg, 1}, {1, 1 + other}};
    }
    case 4: {  // areas within a few units in the last place of the threshold
      const double leg = std::sqrt(2e-5) * (1 + r.Uniform(-1e-14, 1e-14));
      return {{0, 0}, {leg, 0}, {0, leg * (1 + r.Uniform(-1e-15, 1e-15))}};
    }
    default: {
      const double big = PowerOfTen(r.Uniform(150, 308));
      return {{0, 0}, {big * r.Uniform(-1, 1), big * r.Uniform(-1, 1)}, {big * r.Uniform(-1, 1), 0}};
    }
  }
}

TTriangle TInputGenerator::TypedTriangle() {
  const auto point = [&] { return TPointXY{(Random.Below(6001) - 3000) / 10.0, (Random.Below(6001) - 3000) / 10.0}; };
  const TPointXY a = point(), b = point();
  switch (Random.Below(8)) {
    case 0: return {a, b, a};
    case 1: return {a, b, {2 * b.X - a.X, 2 * b.Y - a.Y}};
    default: return {a, b, point()};
  }
}

TTriangle TInputGenerator::ShortSideTriangle() {
  TRandom& r = Random;
  const double length = PowerOfTen(r.Uniform(-2, 15));
  const int halvings = 12 + r.Below(53);
  const double shortLength = length * std::ldexp(r.Uniform(1, 2), -halvings);
  // Two points near the origin, a short side apart, and one far from both.
  const TPointXY p{shortLength * r.Uniform(-1, 1), shortLength * r.Uniform(-1, 1)};
  const TPointXY q{p.X + shortLength * r.Uniform(-1, 1), p.Y + shortLength * r.Uniform(-1, 1)};
  const double farX = length * r.Uniform(0.5, 1);
  const TPointXY far{r.OneIn(2) ? -farX : farX, length * r.Uniform(-1, 1)};
  switch (r.Below(3)) {
    case 0: return {p, q, far};   // AB short
    case 1: return {far, p, q};   // BC short
    default: return {q, far, p};  // CA short
  }
}

double TInputGenerator::AnyDouble() {
  double v;
  do v = std::bit_cast<double>(Random.Bits());
  while (!std::isfinite(v));
  return v;
}

double TInputGenerator::Altitude() {
  return Random.OneIn(8) ? Random.LogUniform(1e7, 1e30) : Random.LogUniform(1e-3, 1e7);
}

double TInputGenerator::NearHalf() {
  const double thousandths = static_cast<double>(Random.Below(100000000)) + 0.5;
  const double half = thousandths / 1000 * PowerOfTen(Random.Below(6));
  return Random.OneIn(3) ? half : std::nextafter(half, Random.OneIn(2) ? 0.0 : INFINITY);
}

double TInputGenerator::Value() {
  switch (Random.Below(7)) {
    case 0: return NearHalf();
    case 1: {
      const double power = PowerOfTen(Random.Below(616) - 307);
      return Random.OneIn(3) ? power : std::nextafter(power, Random.OneIn(2) ? 0.0 : INFINITY);
    }
    case 2: {
      const int steps = Random.Below(5);
      return Towards(std::ldexp(1.0, 120), Random.OneIn(2) ? 0.0 : INFINITY, steps);
    }
    case 3: {
      std::string digits = Random.Digits(Random.OneIn(2) ? 16 : 17);
      digits += Random.OneIn(2) ? '5' : '9';
      digits.insert(static_cast<std::size_t>(Random.Below(static_cast<int>(digits.size()) + 1)), 1, '.');
      return std::strtod(digits.c_str(), nullptr) * PowerOfTen(Random.Below(60) - 20);
    }
    case 4: return PowerOfTen(Random.Uniform(-10, 12));
    default: return AnyDouble();
  }
}

TExtended TInputGenerator::AnyExtended() {
  const bool negative = Random.OneIn(2);
  const std::uint16_t exponent = static_cast<std::uint16_t>(Random.Below(TExtendedBits::MaxExponent));
  std::uint64_t significand = Random.Bits();
  // The integer bit is set exactly for the normal values.
  significand = exponent != 0 ? significand | TExtendedBits::IntegerBit : significand & ~TExtendedBits::IntegerBit;
  return TExtended::FromBits({negative, exponent, significand});
}

TExtended TInputGenerator::Extended() { return Random.OneIn(2) ? TExtended(Value()) : AnyExtended(); }

TFormatCase TInputGenerator::FormatCase() {
  const TExtended value = Extended();
  if (Random.OneIn(2)) return {value, 0, 3};
  const int width = Random.Below(300) - 10;
  return {value, width, Random.Below(240) - 5};
}

}  // namespace trelvin::verify
