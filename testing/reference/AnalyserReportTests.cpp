// From three points to what the analyser reports: no triangle, or its kind and altitude line.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Kind;

TEST(AnalyserReport, KnownPoints) {
  const char* const none = nullptr;  // the points span no triangle
  const struct {
    double AX, AY, BX, BY, CX, CY;
    Kind Expected;
    const char* Line;
  } cases[] = {
      {0, 0, 3, 0, 0, 4, Kind::Right, "4.000 3.000 2.400"},
      {1, 1, 4, 5, 1, 5, Kind::Right, "4.000 3.000 2.400"},
      {0, 0, 4, 0, 5, 2, Kind::Obtuse, "3.578 2.000 1.486"},
      {0, 0, 4, 0, 2, 3, Kind::Acute, "3.328 3.328 3.000"},
      {0, 0, 2, 0, 1, 2, Kind::Acute, "2.000 1.789 1.789"},
      {0, 0, 12, 17, 36, 51, Kind::Obtuse, "0.000 0.000 0.000"},
      {0, 0, 1, 1, 2, 2, {}, none},
      {0, 0, 1, 0, 2, 0, {}, none},
      {5, 5, 5, 5, 5, 5, {}, none},
      {0, 0, D("0.001"), 0, 0, D("0.001"), {}, none},
      {0, 0, D("0.01"), 0, 0, D("0.01"), Kind::Right, "0.010 0.010 0.007"},
      {0, 0, 100000, 0, 0, 100000, Kind::Right, "100000.000 100000.000 70710.678"},
      {0, 0, 1000000, 0, 0, 1000000, Kind::Acute, "1000000.000 1000000.000 707106.781"},
      {0, 0, 3000000, 0, 0, 3000000, Kind::Obtuse, "3000000.000 3000000.000 2121320.344"},
      {0, 0, 1e40, 0, 0, 1e40, Kind::Acute, " 1.0E+0040  1.0E+0040  7.1E+0039"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.AX << ' ' << c.AY << " | " << c.BX << ' ' << c.BY << " | " << c.CX << ' '
                                    << c.CY);
    const Reference::Measures m = Reference::ComputeMeasures(c.AX, c.AY, c.BX, c.BY, c.CX, c.CY);
    ASSERT_EQ(m.Fail, Reference::Failure::None);
    ASSERT_EQ(Reference::IsDegenerate(m.Area), c.Line == none);
    if (c.Line == none) continue;
    EXPECT_EQ(Reference::ClassifyTriangle(m.SideAB, m.SideBC, m.SideCA), c.Expected);
    const Reference::Heights h = Reference::ComputeHeights(m.Area, m.SideAB, m.SideBC, m.SideCA);
    ASSERT_EQ(h.Fail, Reference::Failure::None);
    EXPECT_EQ(Reference::AltitudeLine(h.HeightAB, h.HeightBC, h.HeightCA), c.Line);
  }
}

}  // namespace
}  // namespace ReferenceTests
