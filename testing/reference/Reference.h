// Exact model of the triangle computations: every rounding of the x87 extended
// arithmetic and of the double stores is reproduced with integer arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "UExtendedBits.h"

namespace Reference {

enum class Failure { None, Malformed, Overflow, InvalidOp, ZeroDivide };

// x87 extended value by its fields: exponent field 0 = zero/subnormal, 0x7FFF = infinity (significand 1<<63) or NaN.
using Extended80 = trelvin::TExtendedBits;

Extended80 FromDouble(double d);

struct TokenValue {
  Failure Fail;
  Extended80 Value;
};
TokenValue ValueOfToken(std::string_view token);

struct Stored {
  Failure Fail;
  double Value;
};
Stored StoreDouble(Extended80 v);

struct Measures {
  Failure Fail;
  double SideAB, SideBC, SideCA, HalfPerimeter, Area;
};
Measures ComputeMeasures(double ax, double ay, double bx, double by, double cx, double cy);
bool IsDegenerate(double area);

enum class Kind { Right, Obtuse, Acute };
Kind ClassifyTriangle(double sideAB, double sideBC, double sideCA);

struct Heights {
  Failure Fail;
  double HeightAB, HeightBC, HeightCA;
};
Heights ComputeHeights(double area, double sideAB, double sideBC, double sideCA);
std::string AltitudeLine(double hAB, double hBC, double hCA);

std::string FormatFixed(Extended80 value, int width, int decimals);

}  // namespace Reference
