// The product against the exact reference arithmetic, bit for bit, on generated
// inputs with a fixed seed. TRELVIN_DIFFERENTIAL_CASES sets the count of cases per
// function (100,000 by default; the long run uses 10,000,000).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "Reference.h"
#include "UConsole.h"
#include "UExtendedBits.h"
#include "UFailures.h"
#include "UFormatFixed.h"
#include "UHeights.h"
#include "UMeasures.h"
#include "UMemoryConsole.h"
#include "UNumberToken.h"
#include "UTriangleKind.h"

namespace trelvin {
namespace {

long CaseCount() {
  const char* text = std::getenv("TRELVIN_DIFFERENTIAL_CASES");
  return text != nullptr ? std::atol(text) : 100'000;
}

// Counts cases and mismatches, shows the first few, reports the figures.
class TComparison {
 public:
  explicit TComparison(const char* name) : Name(name), Start(std::chrono::steady_clock::now()) {}
  ~TComparison() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("[differential] %s: %ld cases, %ld mismatches, %.2f s\n", Name, Cases, Mismatches, seconds);
    EXPECT_EQ(Mismatches, 0) << Name;
  }
  void Case() { ++Cases; }
  long Count() const { return Cases; }
  void Mismatch(const std::string& what) {
    if (++Mismatches <= 10) ADD_FAILURE() << Name << ": " << what;
  }

 private:
  const char* Name;
  std::chrono::steady_clock::time_point Start;
  long Cases = 0, Mismatches = 0;
};

using Reference::Extended80;
using Reference::Failure;

Extended80 FieldsOf(long double x) { return TExtendedBits::Of(x); }

std::string Show(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

std::string Show(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

const char* NameOf(Failure f) {
  switch (f) {
    case Failure::None: return "none";
    case Failure::Malformed: return "malformed";
    case Failure::Overflow: return "overflow";
    case Failure::InvalidOp: return "invalid";
    case Failure::ZeroDivide: return "zero divide";
  }
  return "?";
}

// Runs a product step and names the failure it raised.
template <class Step>
Failure Attempt(Step step) {
  try {
    step();
  } catch (const EOverflow&) {
    return Failure::Overflow;
  } catch (const EInvalidOp&) {
    return Failure::InvalidOp;
  } catch (const EZeroDivide&) {
    return Failure::ZeroDivide;
  }
  return Failure::None;
}

// ---- Generators -----------------------------------------------------------

class TGenerator {
 public:
  explicit TGenerator(std::uint64_t seed) : Random(seed) {}

  std::uint64_t Bits() { return Random(); }
  int Below(int n) { return static_cast<int>(Random() % static_cast<std::uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Random); }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Below(10));
    return s;
  }

  // Well-formed tokens of every shape, with exponents near the scaling and
  // extended limits, and now and then a stray character that makes them malformed.
  std::string Token() {
    if (OneIn(4)) return TypedToken();
    std::string t;
    if (OneIn(3)) t += OneIn(2) ? '-' : '+';
    const int shape = Below(8);
    const int integerDigits = shape == 0 ? Below(64) : Below(shape < 4 ? 20 : 8);
    if (OneIn(5)) t += std::string(static_cast<std::size_t>(Below(10)), '0');
    t += Digits(integerDigits);
    if (OneIn(2)) t += '.' + Digits(Below(shape == 1 ? 40 : 12));
    if (!OneIn(3)) {
      t += OneIn(2) ? 'e' : 'E';
      if (OneIn(2)) t += OneIn(2) ? '-' : '+';
      static const int pivots[] = {0, 5, 22, 27, 28, 300, 308, 324, 4931, 4932, 4951, 4965, 5119, 5120, 5150};
      const int pivot = pivots[Below(static_cast<int>(std::size(pivots)))];
      const int exponent = std::max(0, pivot + Below(41) - 20);
      if (OneIn(6)) t += std::string(static_cast<std::size_t>(Below(5)), '0');
      t += std::to_string(OneIn(20) ? exponent * 100000 + Below(100000) : exponent);
    }
    if (OneIn(25)) {
      static const char stray[] = "+-.eE,x";
      t.insert(static_cast<std::size_t>(Below(static_cast<int>(t.size()) + 1)), 1, stray[Below(7)]);
    }
    if (t.size() > NumberTokenCapacity) t.resize(NumberTokenCapacity);
    return t;
  }

  // Tokens as users type them: up to 20 digits with a point, at times a small
  // exponent; most are an exact integer over an exact power of ten.
  std::string TypedToken() {
    std::string t = OneIn(4) ? (OneIn(2) ? "-" : "+") : "";
    const int digits = 1 + Below(20);
    const int point = Below(digits + 1);
    t += Digits(point) + "." + Digits(digits - point);
    if (OneIn(5)) t += "e" + std::to_string(Below(61) - 40);
    return t;
  }

  // A coordinate of any magnitude from 1e-300 to 1e308, an integer, or zero.
  double Coordinate() {
    switch (Below(6)) {
      case 0: return static_cast<double>(Below(2001) - 1000);
      case 1: return 0;
      default: {
        const double magnitude = std::pow(10.0, Uniform(-300, 308));
        return OneIn(2) ? -magnitude : magnitude;
      }
    }
  }

  struct TTriangle {
    TPointXY A, B, C;
  };

  TTriangle Triangle() {
    switch (Below(6)) {
      case 0: return {{Coordinate(), Coordinate()}, {Coordinate(), Coordinate()}, {Coordinate(), Coordinate()}};
      case 1: {  // integer points
        const auto i = [&] { return static_cast<double>(Below(201) - 100); };
        return {{i(), i()}, {i(), i()}, {i(), i()}};
      }
      case 2: {  // nearly collinear: C on the line through A and B, moved by a hair
        const double scale = std::pow(10.0, Uniform(-3, 8));
        const TPointXY a{Uniform(-1, 1) * scale, Uniform(-1, 1) * scale};
        const TPointXY b{Uniform(-1, 1) * scale, Uniform(-1, 1) * scale};
        const double t = Uniform(-2, 3), hair = std::pow(10.0, Uniform(-18, -6)) * scale;
        return {a, b, {a.X + t * (b.X - a.X) + hair * Uniform(-1, 1), a.Y + t * (b.Y - a.Y)}};
      }
      case 3: {  // right triangles with large legs, some turned
        const double leg = std::pow(10.0, Uniform(0, 155)), other = leg * (OneIn(2) ? 1 : Uniform(0.1, 10));
        if (OneIn(2)) return {{0, 0}, {leg, 0}, {0, other}};
        return {{1, 1}, {1 + leg, 1}, {1, 1 + other}};
      }
      case 4: {  // areas within a few units in the last place of the threshold
        const double leg = std::sqrt(2e-5) * (1 + Uniform(-1e-14, 1e-14));
        return {{0, 0}, {leg, 0}, {0, leg * (1 + Uniform(-1e-15, 1e-15))}};
      }
      default: {  // near the double range, where measures overflow
        const double big = std::pow(10.0, Uniform(150, 308));
        return {{0, 0}, {big * Uniform(-1, 1), big * Uniform(-1, 1)}, {big * Uniform(-1, 1), 0}};
      }
    }
  }

  // Doubles where the fixed form is hardest: ties at the cut and their
  // neighbours, powers of ten, 2^120, strings of 17 and 18 digits ending in 5 or 9.
  double Value() {
    switch (Below(7)) {
      case 0: {
        const double tie = (static_cast<double>(Below(100000000)) + 0.5) / 1000 * std::pow(10.0, Below(6));
        return OneIn(3) ? tie : std::nextafter(tie, OneIn(2) ? 0.0 : INFINITY);
      }
      case 1: {
        const double power = std::pow(10.0, Below(616) - 307);
        return OneIn(3) ? power : std::nextafter(power, OneIn(2) ? 0.0 : INFINITY);
      }
      case 2: {
        double v = std::ldexp(1.0, 120);
        for (int steps = Below(5); steps > 0; --steps) v = std::nextafter(v, OneIn(2) ? 0.0 : INFINITY);
        return v;
      }
      case 3: {
        std::string digits = Digits(Below(2) == 0 ? 16 : 17) + (OneIn(2) ? "5" : "9");
        digits.insert(static_cast<std::size_t>(Below(static_cast<int>(digits.size()) + 1)), ".");
        return std::strtod(digits.c_str(), nullptr) * std::pow(10.0, Below(60) - 20);
      }
      case 4: return std::pow(10.0, Uniform(-10, 12));
      default: {
        double v;
        do v = std::bit_cast<double>(Bits());
        while (!std::isfinite(v));
        return v;
      }
    }
  }

  // A finite extended value of any exponent, or a double widened.
  long double Extended() {
    if (OneIn(2)) return static_cast<long double>(Value());
    const std::uint16_t exponent = static_cast<std::uint16_t>(Below(0x7FFF));
    std::uint64_t significand = Bits();
    if (exponent != 0)
      significand |= std::uint64_t{1} << 63;
    else
      significand &= ~(std::uint64_t{1} << 63);
    return TExtendedBits{OneIn(2), exponent, significand}.ToLongDouble();
  }

 private:
  std::mt19937_64 Random;
};

// ---- Comparisons ----------------------------------------------------------

TEST(Differential, TokenValuesAndTheirStoredDoubles) {
  SetUpFloatingPoint();
  TGenerator generate(1);
  TComparison compare("token values");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const std::string token = generate.Token();
    const Reference::TokenValue expected = Reference::ValueOfToken(token);
    TExtended value;
    bool wellFormed = true;
    const Failure failure = Attempt([&] { wellFormed = ValueOfNumberToken(token, value); });
    const Failure actual = !wellFormed ? Failure::Malformed : failure;
    compare.Case();
    if (actual != expected.Fail) {
      compare.Mismatch("'" + token + "': " + NameOf(actual) + ", expected " + NameOf(expected.Fail));
      continue;
    }
    if (actual != Failure::None) continue;
    if (TExtendedBits::Of(value) != expected.Value) {
      compare.Mismatch("'" + token + "': " + Show(value.Raw()));
      continue;
    }
    const Reference::Stored stored = Reference::StoreDouble(expected.Value);
    double coordinate = 0;
    const Failure storeFailure = Attempt([&] { coordinate = StoreDouble(value); });
    if (storeFailure != stored.Fail || (stored.Fail == Failure::None && std::bit_cast<std::uint64_t>(coordinate) !=
                                                                            std::bit_cast<std::uint64_t>(stored.Value)))
      compare.Mismatch("'" + token + "' stored: " + Show(coordinate) + ", expected " + Show(stored.Value));
  }
}

TEST(Differential, MeasuresKindsAndAltitudeLines) {
  SetUpFloatingPoint();
  testing::TMemoryConsole console;
  testing::UseMemoryConsole(console);
  TGenerator generate(2);
  TComparison measuresComparison("measures");
  TComparison kindComparison("triangle kinds");
  TComparison heightsComparison("altitude lines");
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  // Until every function has seen its count of cases: only triangles that pass
  // the threshold reach the kind and the altitudes.
  for (const long n = CaseCount(); heightsComparison.Count() < n;) {
    const TGenerator::TTriangle triangle = generate.Triangle();
    const TPointXY a = triangle.A, b = triangle.B, c = triangle.C;
    const std::string points =
        Show(a.X) + " " + Show(a.Y) + ", " + Show(b.X) + " " + Show(b.Y) + ", " + Show(c.X) + " " + Show(c.Y);
    const Reference::Measures expected = Reference::ComputeMeasures(a.X, a.Y, b.X, b.Y, c.X, c.Y);
    TTriangleMeasures m;
    const Failure failure = Attempt([&] { m = ComputeMeasures(a, b, c); });
    measuresComparison.Case();
    if (failure != expected.Fail) {
      measuresComparison.Mismatch(points + ": " + NameOf(failure) + ", expected " + NameOf(expected.Fail));
      continue;
    }
    if (failure != Failure::None) continue;
    if (!same(m.SideAB, expected.SideAB) || !same(m.SideBC, expected.SideBC) || !same(m.SideCA, expected.SideCA) ||
        !same(m.HalfPerimeter, expected.HalfPerimeter) || !same(m.Area, expected.Area) ||
        IsDegenerate(m) != Reference::IsDegenerate(expected.Area)) {
      measuresComparison.Mismatch(points + ": area " + Show(m.Area) + ", expected " + Show(expected.Area));
      continue;
    }
    if (IsDegenerate(m)) continue;

    kindComparison.Case();
    const TTriangleKind kind = ClassifyTriangle(m);
    if (static_cast<int>(kind) != static_cast<int>(Reference::ClassifyTriangle(m.SideAB, m.SideBC, m.SideCA)))
      kindComparison.Mismatch(points);

    heightsComparison.Case();
    const Reference::Heights expectedHeights = Reference::ComputeHeights(m.Area, m.SideAB, m.SideBC, m.SideCA);
    THeights h;
    const Failure heightsFailure = Attempt([&] { h = ComputeHeights(m); });
    if (heightsFailure != expectedHeights.Fail) {
      heightsComparison.Mismatch(points + ": " + NameOf(heightsFailure) + ", expected " + NameOf(expectedHeights.Fail));
      continue;
    }
    if (heightsFailure != Failure::None) continue;
    console.Output.clear();
    WriteHeights(h);
    FlushOutput();
    const std::string expectedLine =
        Reference::AltitudeLine(expectedHeights.HeightAB, expectedHeights.HeightBC, expectedHeights.HeightCA) + "\r\n";
    if (console.Output != expectedLine) heightsComparison.Mismatch(points + ": '" + console.Output + "'");
  }
  ResetConsole();
}

TEST(Differential, FormatFixedForAnyWidthAndDecimals) {
  SetUpFloatingPoint();
  TGenerator generate(3);
  TComparison compare("number texts");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const long double value = generate.Extended();
    const bool usual = generate.OneIn(2);
    const int width = usual ? 0 : generate.Below(300) - 10;
    const int decimals = usual ? 3 : generate.Below(240) - 5;
    const std::string expected = Reference::FormatFixed(FieldsOf(value), width, decimals);
    const TNumberText actual = FormatFixed(TExtended::FromRaw(value), width, decimals);
    compare.Case();
    if (actual.View() != expected)
      compare.Mismatch(Show(value) + " width " + std::to_string(width) + " decimals " + std::to_string(decimals) +
                       ": '" + std::string(actual.View()) + "', expected '" + expected + "'");
  }
}

}  // namespace
}  // namespace trelvin
