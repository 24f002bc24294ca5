// The kind of a triangle from its three stored sides.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace ReferenceTests {
namespace {

using Reference::Kind;

// The right-angle tests come first and use a fixed 1e-5 on squared lengths, so size matters. Sides
// of 0.001 have squares near 1e-6 and pass as right whatever their shape. With legs of 1e6,
// rounding the hypotenuse to a double can shift its square by about 3e-4, enough to miss the
// tolerance; with legs of 1e5 the shift stays below 1e-5.
TEST(TriangleKind, TestsRunInOrderWithAnAbsoluteTolerance) {
  const struct {
    const char* What;
    const char *SideAB, *SideBC, *SideCA;
    Kind Expected;
  } cases[] = {
      {"right angle at B", "3", "4", "5", Kind::Right},
      {"right angle at A", "3", "5", "4", Kind::Right},
      {"right angle at C", "5", "3", "4", Kind::Right},
      {"obtuse at B", "4", "2.23606797749979", "5.385164807134504", Kind::Obtuse},
      {"obtuse at A", "2", "5", "4", Kind::Obtuse},
      {"obtuse at C", "5", "2", "2", Kind::Obtuse},
      {"acute", "2", "2", "2", Kind::Acute},
      {"a tiny equilateral triangle is within the tolerance", "0.001", "0.001", "0.001", Kind::Right},
      {"so is a tiny obtuse one", "0.001", "0.001", "0.0019", Kind::Right},
      {"a large right triangle whose hypotenuse squared falls short", "1e6", "1414213.562373095", "1e6", Kind::Acute},
      {"and one where it is too long", "3e6", "4242640.6871192856", "3e6", Kind::Obtuse},
      {"within 1e-5 of a right angle", "1e5", "141421.35623730952", "1e5", Kind::Right},
  };
  // Only squares are compared, so 5, 2, 2 counts as obtuse because 25 exceeds 4 + 4.
  for (const auto& c : cases)
    EXPECT_EQ(Reference::ClassifyTriangle(D(c.SideAB), D(c.SideBC), D(c.SideCA)), c.Expected) << c.What;
}

}  // namespace
}  // namespace ReferenceTests
