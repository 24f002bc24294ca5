// The product against the exact reference arithmetic, bit for bit, on generated
// inputs with a fixed seed. TRELVIN_DIFFERENTIAL_CASES sets the count of cases per
// function (100,000 by default; the long run uses 10,000,000).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Reference.h"
#include "UConsole.h"
#include "UExtendedBits.h"
#include "UFailures.h"
#include "UFormatFixed.h"
#include "UHeights.h"
#include "UInputGenerator.h"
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

// ---- Comparisons ----------------------------------------------------------

TEST(Differential, TokenValuesAndTheirStoredDoubles) {
  SetUpFloatingPoint();
  testing::TInputGenerator generate(1);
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
  testing::TInputGenerator generate(2);
  TComparison measuresComparison("measures");
  TComparison kindComparison("triangle kinds");
  TComparison heightsComparison("altitude lines");
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  // Until every function has seen its count of cases: only triangles that pass
  // the threshold reach the kind and the altitudes.
  for (const long n = CaseCount(); heightsComparison.Count() < n;) {
    const testing::TTriangle triangle = generate.Triangle();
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
  testing::TInputGenerator generate(3);
  TComparison compare("number texts");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const auto [value, width, decimals] = generate.FormatCase();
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
