// The product against the exact reference arithmetic, bit for bit, on generated
// inputs with a fixed seed. TRELVIN_DIFFERENTIAL_CASES sets the count of cases per
// function (100,000 by default; the long run uses 10,000,000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/UExtended.h"
#include "core/UFloatingPoint.h"
#include "verify/differential/UReferenceComparison.h"
#include "verify/support/UInputGenerator.h"
#include "verify/support/UTally.h"

namespace trelvin {
namespace {

long CaseCount() {
  const char* text = std::getenv("TRELVIN_DIFFERENTIAL_CASES");
  return text != nullptr ? std::atol(text) : 100'000;
}

TEST(Differential, TokenValuesAndTheirStoredDoubles) {
  SetUpFloatingPoint();
  verify::TInputGenerator generate(1);
  verify::TTally compare("differential", "token values");
  for (long i = 0, n = CaseCount(); i < n; ++i) compare.Count(verify::CompareToken(generate.Token()));
}

TEST(Differential, MeasuresKindsAndAltitudeLines) {
  SetUpFloatingPoint();
  verify::TInputGenerator generate(2);
  verify::TTally measures("differential", "measures");
  verify::TTally kinds("differential", "triangle kinds");
  verify::TTally altitudes("differential", "altitude lines");
  // Until every function has seen its count of cases: only triangles that pass
  // the threshold reach the kind and the altitudes.
  for (const long n = CaseCount(); altitudes.Cases() < n;) {
    const verify::TTriangleComparison result = verify::CompareTriangle(generate.Triangle());
    measures.Count(result.Measures);
    if (!result.SpansTriangle) continue;
    kinds.Count(result.Kind);
    altitudes.Count(result.Altitudes);
  }
}

// Thin triangles, where the order of the half-perimeter's sum shows.
TEST(Differential, TrianglesWithOneShortSide) {
  SetUpFloatingPoint();
  verify::TInputGenerator generate(4);
  verify::TTally measures("differential", "measures, one short side");
  verify::TTally kinds("differential", "triangle kinds, one short side");
  verify::TTally altitudes("differential", "altitude lines, one short side");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const verify::TTriangleComparison result = verify::CompareTriangle(generate.ShortSideTriangle());
    measures.Count(result.Measures);
    if (!result.SpansTriangle) continue;
    kinds.Count(result.Kind);
    altitudes.Count(result.Altitudes);
  }
}

TEST(Differential, FormatFixedForAnyWidthAndDecimals) {
  SetUpFloatingPoint();
  verify::TInputGenerator generate(3);
  verify::TTally compare("differential", "number texts");
  for (long i = 0, n = CaseCount(); i < n; ++i) {
    const auto [value, width, decimals] = generate.FormatCase();
    compare.Count(verify::CompareFormatFixed(value, width, decimals));
  }
}

}  // namespace
}  // namespace trelvin
