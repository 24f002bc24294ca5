// Exact comparisons for tests: doubles and extended values by their bits, so that
// a difference in the last place or in the sign of a zero is a failure.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/UExtendedBits.h"
#include "verify/cases/ExtendedHex.h"

namespace trelvin::verify {

inline std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// The double a decimal text stands for, correctly rounded.
inline double Decimal(const char* text) { return std::strtod(text, nullptr); }

inline testing::AssertionResult SameExtended(const TExtendedBits& actual, const TExtendedBits& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

inline testing::AssertionResult SameDouble(double actual, double expected) {
  if (Bits(actual) == Bits(expected)) return testing::AssertionSuccess();
  char a[64], e[64];
  std::snprintf(a, sizeof a, "%.17g (%a)", actual, actual);
  std::snprintf(e, sizeof e, "%.17g (%a)", expected, expected);
  return testing::AssertionFailure() << "got " << a << ", expected " << e;
}

}  // namespace trelvin::verify
