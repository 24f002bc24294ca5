// SetUpFloatingPoint installs the run's environment from nothing: whatever the
// process started with (a Windows process starts with the x87 at a 53-bit
// significand, 0x027F) and whatever flags are pending.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "core/UExtendedBits.h"
#include "core/UFloatingPoint.h"
#include "verify/support/X87State.h"

namespace trelvin {
namespace {

struct TStartState {
  const char* Name;
  std::uint16_t ControlWord;
  std::uint32_t Mxcsr;
};

void PrintTo(const TStartState& state, std::ostream* os) { *os << state.Name; }

void LoadState(const TStartState& state) {
  asm volatile("fldcw %0" : : "m"(state.ControlWord));
  asm volatile("ldmxcsr %0" : : "m"(state.Mxcsr));
}

std::uint16_t X87StatusWord() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

class FloatingPointSetUp : public testing::TestWithParam<TStartState> {};

TEST_P(FloatingPointSetUp, InstallsTheRunsEnvironmentWhateverCameBefore) {
  LoadState(GetParam());
  volatile long double zero = 0, one = 1;
  volatile long double quotient = one / zero;  // masked here: leaves its flag pending
  (void)quotient;
  ASSERT_NE(X87StatusWord() & 0x3F, 0);

  SetUpFloatingPoint();

  EXPECT_EQ(verify::FloatingPointControlWord(), 0x137F);
  EXPECT_EQ(verify::FloatingPointMxcsr(), 0x1F80u);
  EXPECT_EQ(X87StatusWord() & 0x3F, 0);  // no flag pending
  volatile long double half = 0x1p-64L;
  EXPECT_NE(one + 2 * half, one);  // 64 significant bits
  EXPECT_EQ(one + half, one);      // a tie goes to even
  EXPECT_EQ(one + 3 * half, one + 4 * half);
}

INSTANTIATE_TEST_SUITE_P(StartStates, FloatingPointSetUp,
                         testing::Values(TStartState{"PosixProcessEntry", 0x037F, 0x1F80},
                                         TStartState{"WindowsProcessEntry", 0x027F, 0x1F80},
                                         TStartState{"SingleTowardZero", 0x0C7F,
                                                     0x7F80},  // 24 bits, toward zero; SSE toward zero
                                         TStartState{"FlagsPending", 0x037F, 0x1FBF}),  // SSE flags all set
                         [](const auto& state) { return std::string(state.param.Name); });

// The fields of an extended value: biased exponent and significand, in hex.
std::string Hex(long double x) {
  const TExtendedBits bits = TExtendedBits::Of(x);
  std::ostringstream text;
  text << std::hex << std::uppercase << bits.BiasedExponent << ':' << bits.Significand;
  return text.str();
}

// Doubles are not kept in the x87's wider registers: arithmetic on doubles rounds
// once, to 53 bits, and a double assigned is rounded there, so that a later step
// starts from the double itself.
TEST(Doubles, AreRoundedOnceToFiftyThreeBits) {
  SetUpFloatingPoint();
  volatile double one = 1, small = 0x1p-53 + 0x1p-80;
  // 1 + 2^-53 + 2^-80 is above the half: 1 + 2^-52. Rounded to 64 bits first, it
  // would be the tie 1 + 2^-53, and then 1.
  volatile double sum = one + small;
  EXPECT_EQ(Hex(sum), Hex(1 + 0x1p-52));

  volatile double a = 1 + 0x1p-30, b = 1 + 0x1p-24 + 0x1p-52;
  // The product is 1 + 2^-24 + 2^-30 + 2^-52 + 2^-54 + 2^-82; a double keeps the
  // first four terms, a 64-bit significand five.
  const double product = a * b;
  const long double widened = product;
  EXPECT_EQ(Hex(widened), Hex(1 + 0x1p-24L + 0x1p-30L + 0x1p-52L));
}

}  // namespace
}  // namespace trelvin
