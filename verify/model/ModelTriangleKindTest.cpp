// The kind of a triangle from its three stored sides.
#include <gtest/gtest.h>

#include "verify/cases/Cases.h"
#include "verify/model/TestSupport.h"

namespace trelvin::reference {
namespace {

using trelvin::verify::TSidesKindCase;

class KnownSides : public testing::TestWithParam<TSidesKindCase> {};

TEST_P(KnownSides, MakeTheirKindWithAnAbsoluteTolerance) {
  const TSidesKindCase& c = GetParam();
  EXPECT_EQ(reference::ClassifyTriangle(c.SideAB, c.SideBC, c.SideCA), KindOf<reference::TKind>(c.Kind));
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownSides, testing::ValuesIn(trelvin::verify::LoadSidesKindCases()),
                         trelvin::verify::TCaseName());

}  // namespace
}  // namespace trelvin::reference
