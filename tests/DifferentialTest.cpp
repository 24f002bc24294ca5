// The product against the exact reference arithmetic, bit for bit, on generated
// inputs with a fixed seed. TRELVIN_DIFFERENTIAL_CASES sets the count of cases per
// function (100,000 by default; the long run uses 10,000,000).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "UExtended.h"
#include "UInputGenerator.h"
#include "UMeasures.h"
#include "UReferenceComparison.h"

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
  long Count() const { return Cases; }
  void Add(const testing::TMismatch& mismatch) {
    ++Cases;
    if (mismatch && ++Mismatches <= 10) ADD_FAILURE() << Name << ": " << *mismatch;
  }

 private:
  const char* Name;
  std::chrono::steady_clock::time_point Start;
  long Cases = 0, Mismatches = 0;
};

TEST(Differential, TokenValuesAndTheirStoredDoubles) {
  SetUpFloatingPoint();
  testing::TInputGenerator generate(1);
  TComparison compare("token values");
  for (long i = 0, n = CaseCount(); i < n; ++i) compare.Add(testing::CompareToken(generate.Token()));
}

TEST(Differential, MeasuresKindsAndAltitudeLines) {
  SetUpFloatingPoint();
  testing::TInputGenerator generate(2);
  TComparison measures("measures");
  TComparison kinds("triangle kinds");
  TComparison altitudes("altitude lines");
  // Until every function has seen its count of cases: only triangles that pass
  // the threshold reach the kind and the altitudes.
  for (const long n = CaseCount(); altitudes.Count() < n;) {
    const testing::TTriangleComparison result = testing::CompareTriangle(generate.Triangle());
    measures.Add(result.Measures);
    if (!result.SpansTriangle) continue;
    kinds.Add(result.Kind);
    altitudes.Add(result.Altitudes);
  }
}

TEST(Differential, FormatFixedForAnyWidthAndDecimals) {
  SetUpFloatingPoint();
  testing::TInputGenerator generate(3);
  TComparison compare("number texts");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const auto [value, width, decimals] = generate.FormatCase();
    compare.Add(testing::CompareFormatFixed(value, width, decimals));
  }
}

}  // namespace
}  // namespace trelvin
