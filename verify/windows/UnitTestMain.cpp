// The units under Windows run in the floating-point environment of the programs:
// a Windows process starts with the x87 at a 53-bit significand, where the
// extended arithmetic would round otherwise than the programs do.
#include <gtest/gtest.h>

#include "core/UFloatingPoint.h"

int main(int argc, char** argv) {
  trelvin::SetUpFloatingPoint();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
