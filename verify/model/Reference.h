// Exact model of the triangle computations: every rounding of the x87 extended
// arithmetic and of the double stores is reproduced with integer arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UExtendedBits.h"

namespace trelvin::reference {

enum class TOutcome { None, Malformed, Overflow, InvalidOp, ZeroDivide };

TExtendedBits FromDouble(double d);

struct TTokenValue {
  TOutcome Outcome;
  TExtendedBits Value;
};
TTokenValue ValueOfToken(std::string_view token);

struct TStored {
  TOutcome Outcome;
  double Value;
};
TStored StoreDouble(TExtendedBits v);

struct TMeasures {
  TOutcome Outcome;
  double SideAB, SideBC, SideCA, HalfPerimeter, Area;
};
TMeasures ComputeMeasures(double ax, double ay, double bx, double by, double cx, double cy);
bool IsDegenerate(double area);

enum class TKind { Right, Obtuse, Acute };
TKind ClassifyTriangle(double sideAB, double sideBC, double sideCA);

struct THeights {
  TOutcome Outcome;
  double HeightAB, HeightBC, HeightCA;
};
THeights ComputeHeights(double area, double sideAB, double sideBC, double sideCA);
std::string AltitudeLine(double hAB, double hBC, double hCA);

std::string FormatFixed(TExtendedBits value, int width, int decimals);

}  // namespace trelvin::reference
