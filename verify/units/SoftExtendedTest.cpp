// The software extended format: a table of edge cases per operation with their
// expected fields, and the whole of it against the x87 itself, bit for bit and flag
// for flag, on generated operands with a fixed seed. TRELVIN_SOFT_CASES sets the
// count of cases per operation (1,000,000 by default).
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/UExtended.h"
#include "core/UExtendedBits.h"
#include "core/UFailures.h"
#include "core/UFloatingPoint.h"
#include "core/USoftExtended.h"
#include "core/UWideInteger.h"
#include "core/UX87Rules.h"
#include "verify/cases/ExtendedHex.h"
#include "verify/support/UAttempt.h"
#include "verify/support/UInputGenerator.h"
#include "verify/support/UTally.h"
#include "verify/support/X87State.h"

namespace trelvin {
namespace {

using soft::FlagInvalid;
using soft::FlagOverflow;
using soft::FlagZeroDivide;
using soft::TSoftOrder;
using verify::TTally;

// The significand of a power of two: read as a fraction it is 1.0. Top | 1 is one unit in the last
// place above it, and Top - 1 is the largest significand with the integer bit clear.
constexpr std::uint64_t Top = TExtendedBits::IntegerBit;
// As a significand it is 2 − 2^-63, the last one before a carry into the next exponent; as a plain
// word it is 2^64 − 1, the value that carries on adding 1.
constexpr std::uint64_t Ones = ~std::uint64_t{0};
// The field shared by infinities and NaNs. Finite values end at Max - 1, so an expected result
// with this field is an infinity or a NaN.
constexpr std::uint16_t Max = TExtendedBits::MaxExponent;
// An offset from it is the power of two itself: P(OneField + 2, Top) is 4 and P(OneField - 64,
// Top) is 2^-64. The tables below are written in such offsets.
constexpr std::uint16_t OneField = TExtendedBits::ExponentBias;  // the exponent field of 1

// Builds a value from raw fields without any check, so that the tables can also hold encodings
// that no arithmetic gives, such as a normal exponent field with the integer bit clear.
constexpr TExtendedBits P(std::uint16_t exponent, std::uint64_t significand) { return {false, exponent, significand}; }
constexpr TExtendedBits N(std::uint16_t exponent, std::uint64_t significand) { return {true, exponent, significand}; }

// A zero needs both the field and the significand to be 0; the sign is kept apart, and the tables
// tell the two zeros apart by it.
constexpr TExtendedBits PlusZero = P(0, 0), MinusZero = N(0, 0);
constexpr TExtendedBits One = P(OneField, Top), Two = P(OneField + 1, Top);
constexpr TExtendedBits PlusInfinity = P(Max, Top), MinusInfinity = N(Max, Top);
// Field 1 is the lowest normal field, so SmallestNormal is 2^-16382. Largest has the highest
// finite field and every significand bit set, so that adding half its last place already
// overflows.
constexpr TExtendedBits Largest = P(Max - 1, Ones), SmallestNormal = P(1, Top);
// Field 0 has the same scale as field 1 but a clear integer bit. One last place is therefore
// 2^-16445 in both, and LargestDenormal + SmallestDenormal is exactly SmallestNormal.
constexpr TExtendedBits SmallestDenormal = P(0, 1), LargestDenormal = P(0, Top - 1);
// Bit 62 separates the two kinds: it is set in 0xC000... and clear in 0x8000.... The low digits
// 123 are a payload that shows whether a NaN passes through unchanged, and quieting changes only
// bit 62.
constexpr TExtendedBits QuietNaN = P(Max, 0xC000000000000123), SignalingNaN = N(Max, 0x8000000000000123);
// Unnormal has a normal field without the integer bit, which the x87 rejects as an invalid
// operand. PseudoDenormal has field 0 with the integer bit set and counts as the normal value P(1,
// Top | 1).
constexpr TExtendedBits Unnormal = P(OneField, Top >> 1), PseudoDenormal = P(0, Top | 1);

// The tests compare the texts of the Show overloads instead of the values, so that a failed
// expectation prints readable fields.
std::string Show(TExtendedBits x) { return verify::Describe(x); }

// Shows the bits, since a comparison as doubles would take -0.0 for 0.0 and would find a NaN
// unequal to itself. Sixteen digits and the terminator fit in the 24 characters.
std::string Show(double x) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(x));
  return text;
}

// Each name brings its own leading space, so the text can be appended directly to a value and
// several flags can follow one another. Bits other than the three named are not shown.
std::string ShowFlags(std::uint8_t flags) {
  std::string text;
  if (flags & FlagInvalid) text += " invalid";
  if (flags & FlagZeroDivide) text += " zero-divide";
  if (flags & FlagOverflow) text += " overflow";
  return text.empty() ? " none" : text;
}

// Returns a C string, which is why the tests compare it with EXPECT_STREQ, by its characters and
// not by its address.
const char* Show(TSoftOrder order) {
  switch (order) {
    case TSoftOrder::Less: return "less";
    case TSoftOrder::Equal: return "equal";
    case TSoftOrder::Greater: return "greater";
    case TSoftOrder::Unordered: return "unordered";
  }
  // Reached only by a value that is none of the four enumerators.
  return "?";
}

// ---- The x87 itself ------------------------------------------------------------

#if defined(__x86_64__) || defined(__i386__)

// Each instruction runs on operands loaded with fldt, which takes any encoding as
// it is, between clearing the flags and reading them.
struct THardware {
  // The ten bytes that fstpt stored, as fields. The store to this format does not round, so they
  // are the register's own value.
  TExtendedBits Value;
  // Holds the bits left by ExceptionBits, so that it compares directly with the flags of a
  // software result.
  std::uint8_t Flags;
};
// The soft flags serve as masks on the x87 status word, so their values must be the bit positions
// at which the processor reports the same exceptions. The mask drops the rest of the word, such as
// the inexact, underflow and denormal-operand bits and the condition codes, which the software is
// not compared on.
constexpr std::uint16_t ExceptionBits = FlagInvalid | FlagZeroDivide | FlagOverflow;

// The exception bits lie in the low byte of the status word, so the narrowing after the mask loses
// nothing.
THardware Result(long double r, std::uint16_t status) {
  return {TExtendedBits::Of(r), static_cast<std::uint8_t>(status & ExceptionBits)};
}

// Defines a function for a op b. y is loaded first and x second, so that x is on top and the
// instruction computes st(0) op st(1), the right order for fsub and fdiv. The flags are cleared
// after the loads and read straight after the operation, so they belong to it alone. The two pops
// at the end leave the register stack as it was; without them, repeated calls would overflow its
// eight registers.
#define TRELVIN_X87_BINARY(name, instruction)                                       \
  THardware name(TExtendedBits a, TExtendedBits b) {                                \
    const long double x = a.ToLongDouble(), y = b.ToLongDouble();                   \
    long double r;                                                                  \
    std::uint16_t status;                                                           \
    asm volatile("fldt %[y]\n\tfldt %[x]\n\tfnclex\n\t" instruction                 \
                 " %%st(1), %%st\n\tfnstsw %[status]\n\tfstpt %[r]\n\tfstp %%st(0)" \
                 : [r] "=m"(r), [status] "=m"(status)                               \
                 : [x] "m"(x), [y] "m"(y)                                           \
                 : "st", "st(1)");                                                  \
    return Result(r, status);                                                       \
  }
// The instructions round as the control word says, and so these functions match the software only
// after SoftExtendedTest::SetUp has put the expected word in place.
TRELVIN_X87_BINARY(HardwareAdd, "fadd")
TRELVIN_X87_BINARY(HardwareSubtract, "fsub")
TRELVIN_X87_BINARY(HardwareMultiply, "fmul")
TRELVIN_X87_BINARY(HardwareDivide, "fdiv")
#undef TRELVIN_X87_BINARY

#define TRELVIN_X87_UNARY(name, instruction)                                                \
  THardware name(TExtendedBits a) {                                                         \
    const long double x = a.ToLongDouble();                                                 \
    long double r;                                                                          \
    std::uint16_t status;                                                                   \
    asm volatile("fldt %[x]\n\tfnclex\n\t" instruction "\n\tfnstsw %[status]\n\tfstpt %[r]" \
                 : [r] "=m"(r), [status] "=m"(status)                                       \
                 : [x] "m"(x)                                                               \
                 : "st");                                                                   \
    return Result(r, status);                                                               \
  }
TRELVIN_X87_UNARY(HardwareSquareRoot, "fsqrt")
#undef TRELVIN_X87_UNARY

struct THardwareDouble {
  // The result after rounding to 53 bits, or fewer in the double's denormal range. The tests
  // compare its bits.
  double Value;
  std::uint8_t Flags;
};

// Here the store is the operation under test: fstpl rounds to a double and raises overflow or
// invalid. So the status is read after the store, where the arithmetic functions read it before
// theirs.
THardwareDouble HardwareStoreDouble(TExtendedBits a) {
  const long double x = a.ToLongDouble();
  double r;
  std::uint16_t status;
  asm volatile("fldt %[x]\n\tfnclex\n\tfstpl %[r]\n\tfnstsw %[status]"
               : [r] "=m"(r), [status] "=m"(status)
               : [x] "m"(x)
               : "st");
  return {r, static_cast<std::uint8_t>(status & ExceptionBits)};
}

// The load is the operation, so the flags are cleared before it, with the register stack
// untouched. fldl is exact for every finite double, and a signalling NaN raises invalid and comes
// out quiet.
THardware HardwareWidenDouble(double d) {
  long double r;
  std::uint16_t status;
  asm volatile("fnclex\n\tfldl %[d]\n\tfnstsw %[status]\n\tfstpt %[r]"
               : [r] "=m"(r), [status] "=m"(status)
               : [d] "m"(d)
               : "st");
  return Result(r, status);
}

// No flags are returned, because a 64-bit integer always fits in the 64-bit significand and the
// conversion can neither round nor fail.
TExtendedBits HardwareWidenInt64(std::int64_t i) {
  long double r;
  asm volatile("fildll %[i]\n\tfstpt %[r]" : [r] "=m"(r) : [i] "m"(i) : "st");
  return TExtendedBits::Of(r);
}

// The compiler's own conversion: fild, and 2^64 added for the upper half.
TExtendedBits HardwareWidenUInt64(std::uint64_t u) {
  // The volatile copy keeps the compiler from folding the conversion at compile time, so that it
  // is done at run time by the processor.
  volatile std::uint64_t v = u;
  return TExtendedBits::Of(static_cast<long double>(v));
}

// What a 64-bit integer store gives. When the flag is invalid, the value is the fixed pattern
// described at Indefinite and no rounding of the operand.
struct THardwareInteger {
  std::int64_t Value;
  std::uint8_t Flags;
};

// fistpll rounds by the control word, to nearest with ties to even under the one the fixture sets,
// and pops the operand. The status is read after the store because the store itself raises invalid
// when the rounded value does not fit.
THardwareInteger HardwareConvertToInt64(TExtendedBits a) {
  const long double x = a.ToLongDouble();
  std::int64_t r;
  std::uint16_t status;
  asm volatile("fldt %[x]\n\tfnclex\n\tfistpll %[r]\n\tfnstsw %[status]"
               : [r] "=m"(r), [status] "=m"(status)
               : [x] "m"(x)
               : "st");
  return {r, static_cast<std::uint8_t>(status & ExceptionBits)};
}

// The order read from the processor's flags, in the terms of the software comparison, so that both
// can be compared directly.
struct THardwareComparison {
  TSoftOrder Order;
  std::uint8_t Flags;
};

// ZF, PF and CF of fcomi: unordered sets all three, less sets CF, equal ZF.
#define TRELVIN_X87_COMPARE(name, instruction)                                                                     \
  THardwareComparison name(TExtendedBits a, TExtendedBits b) {                                                     \
    const long double x = a.ToLongDouble(), y = b.ToLongDouble();                                                  \
    std::uint16_t status;                                                                                          \
    unsigned char unordered, below, equal;                                                                         \
    asm volatile("fldt %[y]\n\tfldt %[x]\n\tfnclex\n\t" instruction                                                \
                 " %%st(1), %%st\n\tsetp %[unordered]\n\tsetc %[below]\n\tsetz %[equal]\n\t"                       \
                 "fnstsw %[status]\n\tfstp %%st(0)"                                                                \
                 : [status] "=m"(status), [unordered] "=qm"(unordered), [below] "=qm"(below), [equal] "=qm"(equal) \
                 : [x] "m"(x), [y] "m"(y)                                                                          \
                 : "st", "st(1)", "cc");                                                                           \
    const TSoftOrder order = unordered ? TSoftOrder::Unordered                                                     \
                             : below   ? TSoftOrder::Less                                                          \
                             : equal   ? TSoftOrder::Equal                                                         \
                                       : TSoftOrder::Greater;                                                        \
    return {order, static_cast<std::uint8_t>(status & ExceptionBits)};                                             \
  }
// fcomip is the ordered comparison: it raises invalid for a quiet NaN as well as for a signalling
// one. It pops x itself, and the fstp that follows removes y. The macro tests unordered first,
// since that outcome also sets the flags of less and equal.
TRELVIN_X87_COMPARE(HardwareCompareSignaling, "fcomip")
#undef TRELVIN_X87_COMPARE

int HardwareBinaryExponent(TExtendedBits a) { return std::ilogb(a.ToLongDouble()); }

#endif

// The control word of the programs, for every test here.
class SoftExtendedTest : public testing::Test {
 protected:
  // Runs before each test of the fixtures derived from this class, so that a control word changed
  // elsewhere cannot alter the rounding or the precision of the hardware results.
  void SetUp() override {
#if defined(__x86_64__) || defined(__i386__)
    // The check in the next line reads back what this call left in the processor, so the order of
    // the two matters.
    SetUpFloatingPoint();
    // In the x87 layout this word masks the six exceptions, keeps the full 64-bit precision and
    // rounds to nearest even. With exceptions masked, a fault only sets a flag for the tests to
    // read. A fatal failure here keeps the test body from running.
    ASSERT_EQ(verify::FloatingPointControlWord(), 0x137F);
#endif
  }
};

// ---- The wide-integer primitives, in both forms --------------------------------

using soft::TWide;

// High word first, with a colon between the words. The same text also serves for two separate
// words, such as a quotient and its remainder, packed into one TWide.
std::string Show(TWide w) {
  char text[40];
  std::snprintf(text, sizeof text, "%016" PRIX64 ":%016" PRIX64, w.Hi, w.Lo);
  return text;
}

// The operations that each form implements on its own.
struct TWideForm {
  // Becomes the name of the test instance through FormName, so it must be unique among the forms
  // and made of letters, digits or underscores.
  const char* Name;
  // The sum must fit in 128 bits; a carry out of the high word breaks the contract.
  TWide (*Add)(TWide, TWide);
  // The first operand must not be less than the second, since there is no borrow out.
  TWide (*Subtract)(TWide, TWide);
  // Takes counts from 0 to 127; bits shifted beyond the high word are dropped.
  TWide (*ShiftLeft)(TWide, int);
  // Gives the full 128-bit product, so no pair of operands is excluded.
  TWide (*Multiply)(std::uint64_t, std::uint64_t);
  // Returns the quotient and gives the remainder through the reference. The divisor must have its
  // top bit set and the dividend's high word must be below it, for otherwise the quotient does not
  // fit in 64 bits.
  std::uint64_t (*Divide)(TWide, std::uint64_t, std::uint64_t&);
};

// This form needs no 128-bit integer type, so it exists on every compiler, and it is the one that
// the other divisions are measured against below.
constexpr TWideForm Halves{"halves",
                           soft::halves::Add,
                           soft::halves::Subtract,
                           soft::halves::ShiftLeft,
                           soft::halves::Multiply,
                           soft::halves::Divide};
#if defined(__SIZEOF_INT128__)
// Present only where the compiler has a 128-bit integer, under the same condition as the lists and
// the comparison that use it.
constexpr TWideForm Native{"native",
                           soft::native::Add,
                           soft::native::Subtract,
                           soft::native::ShiftLeft,
                           soft::native::Multiply,
                           soft::native::Divide};
#endif
// Listed with all five operations like the others, though the tests on generated words look at its
// division.
constexpr TWideForm Reciprocal{"reciprocal",
                               soft::reciprocal::Add,
                               soft::reciprocal::Subtract,
                               soft::reciprocal::ShiftLeft,
                               soft::reciprocal::Multiply,
                               soft::reciprocal::Divide};
#if defined(__SIZEOF_INT128__)
// A form added here is taken up by both the table test and the generated divisions.
const TWideForm WideForms[] = {Halves, Native, Reciprocal};
#else
const TWideForm WideForms[] = {Halves, Reciprocal};
#endif

// Derives from the plain gtest class and not from SoftExtendedTest, since integer operations do
// not depend on the floating-point control word.
class SoftExtendedWideForm : public testing::TestWithParam<TWideForm> {};

// Carries and borrows across the words, shifts across them, and the largest
// products and quotients; the divisions include the ones whose first estimate of a
// 32-bit quotient digit is too large, the ones at both ends of the divisor's range
// with the largest quotients and remainders 0 and d − 1, and ones whose quotient from
// the reciprocal needs its rare second correction, exact multiples among them, where
// the remainder before that correction is d itself.
TEST_P(SoftExtendedWideForm, GivesTheExpectedResults) {
  const TWideForm& form = GetParam();
  // (2^64 − 1) + 1 = 2^64: the low word wraps to 0 and the carry becomes the whole high word.
  EXPECT_EQ(Show(form.Add({0, Ones}, {0, 1})), Show(TWide{1, 0}));
  // The carry meets two high words of 2^63 − 1: 2·(2^63 − 1) + 1 is 2^64 − 1, the fullest high
  // word, still without a carry out.
  EXPECT_EQ(Show(form.Add({Ones >> 1, Ones}, {Ones >> 1, 1})), Show(TWide{Ones, 0}));
  EXPECT_EQ(Show(form.Add({5, 6}, {7, 8})), Show(TWide{12, 14}));

  // 2^64 − 1: the low word borrows from the high one and leaves it 0.
  EXPECT_EQ(Show(form.Subtract({1, 0}, {0, 1})), Show(TWide{0, Ones}));
  EXPECT_EQ(Show(form.Subtract({Top, 0}, {0, Ones})), Show(TWide{Top - 1, 1}));
  EXPECT_EQ(Show(form.Subtract({5, 5}, {5, 5})), Show(TWide{0, 0}));

  // Counts 0 and 64 are the critical ones. A shift that joins the words by lo >> (64 - n) would
  // shift by 64 at n = 0, which C++ leaves undefined for a 64-bit word, and at n = 64 a shift of
  // either word by n would be undefined too.
  EXPECT_EQ(Show(form.ShiftLeft({1, Top}, 0)), Show(TWide{1, Top}));
  EXPECT_EQ(Show(form.ShiftLeft({0, Top | 1}, 1)), Show(TWide{1, 2}));
  EXPECT_EQ(Show(form.ShiftLeft({0, Ones}, 63)), Show(TWide{Ones >> 1, Top}));
  // The old high word is lost entirely and the low one takes its place.
  EXPECT_EQ(Show(form.ShiftLeft({Ones, 3}, 64)), Show(TWide{3, 0}));
  EXPECT_EQ(Show(form.ShiftLeft({0, 3}, 65)), Show(TWide{6, 0}));
  EXPECT_EQ(Show(form.ShiftLeft({0, 1}, 127)), Show(TWide{Top, 0}));

  // (2^64 − 1)² = 2^128 − 2^65 + 1, that is, a high word of 2^64 − 2 and a low word of 1: the
  // largest product there is.
  EXPECT_EQ(Show(form.Multiply(Ones, Ones)), Show(TWide{Ones - 1, 1}));
  EXPECT_EQ(Show(form.Multiply(Top, 2)), Show(TWide{1, 0}));
  // The largest product of two 32-bit halves, 2^64 − 2^33 + 1, still fits in the low word.
  EXPECT_EQ(Show(form.Multiply(0xFFFFFFFF, 0xFFFFFFFF)), Show(TWide{0, 0xFFFFFFFE00000001}));
  // (2^32 + 1)² = 2^64 + 2^33 + 1, where all four partial products of the halves are 1 and the two
  // middle ones meet at bit 32.
  EXPECT_EQ(Show(form.Multiply(0x100000001, 0x100000001)), Show(TWide{1, 0x200000001}));
  EXPECT_EQ(Show(form.Multiply(Ones, 0)), Show(TWide{0, 0}));

  // A row holds N = D · Quotient + Remainder with Remainder < D, and keeps N's high word below D,
  // as the division requires.
  struct TDivision {
    TWide N;
    std::uint64_t D, Quotient, Remainder;
  };
  // For example, {Ones - 1, 1} / Ones is (2^64 − 1)² / (2^64 − 1), with quotient Ones and
  // remainder 0. Adding 2^64 − 2 to that dividend gives {Ones - 1, Ones}, with the same quotient
  // and the largest remainder, Ones - 1. One more would make the high word equal to the divisor,
  // which is outside the contract.
  const TDivision divisions[] = {
      {{0, 0}, Top, 0, 0},
      {{Top, 0}, Top | 1, Ones - 1, 2},
      {{Ones >> 1, Ones}, Top, Ones, Top - 1},
      {{Ones - 1, Ones}, Ones, Ones, Ones - 1},
      {{0x80000000FFFFFFFE, Ones}, 0x80000000FFFFFFFF, Ones, 0x80000000FFFFFFFE},
      {{0xFFFFFFFEFFFFFFFF, Ones}, 0xFFFFFFFF00000000, Ones, 0xFFFFFFFEFFFFFFFF},
      {{0x123456789ABCDEF0, 0x0FEDCBA987654321}, 0xF0E1D2C3B4A59687, 0x1358D2A4129805B8, 0x4AA2691596486F19},
      {{Top - 1, Ones}, Top, Ones, Top - 1},
      {{Top - 1, 0}, Top, Ones - 1, 0},
      {{Ones - 1, 1}, Ones, Ones, 0},
      {{Ones - 1, 0}, Ones, Ones - 1, Ones - 1},
      {{0x862DDD1D89203D7A, 0xE4F9FE31D3BC0071}, 0x862DDD1D89203D7E, 0xFFFFFFFFFFFFFFFA, 0x0A0D2CE30A7D7165},
      {{0x51D86C8B16A3C149, 0xFDC5094BE94A210E}, 0x849C5F11230E0E23, 0x9DFFD546FF3C3CA8, 0x23776DE36F8CA616},
      {{0x950B779A9318CB61, 0xE27599647074033C}, 0x950B779A9318CB63, 0xFFFFFFFFFFFFFFFE, 0x0C8C889996A59A02},
      {{0x8000000000000082, 0xFFFFFFFFFFF9BE50}, 0x800000000000020B, 0xFFFFFFFFFFFFFCF0, 0},
      {{0x8AEBF7C4FFFFFFFE, 0xEA28107600000000}, 0x8AEBF7C500000000, 0xFFFFFFFFFFFFFFFE, 0},
      {{0x40E541C4EDEB7FF5, 0xFFAC31138CF973DE}, 0x828E5849FFFFFFFF, 0x7F4000C073068C22, 0},
      {{0xF83FD372613F94AE, 0xFF74B5199CBD6DD3}, 0xF83FD3726140E15D, 0xFFFFFFFFFFFEA8EF, 0},
  };
  for (const TDivision& d : divisions) {
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = form.Divide(d.N, d.D, remainder);
    EXPECT_EQ(quotient, d.Quotient) << Show(d.N) << " / " << d.D;
    EXPECT_EQ(remainder, d.Remainder) << Show(d.N) << " / " << d.D;
  }
}

// gtest accepts only letters, digits and underscores in such a name, and each name once in a
// suite.
std::string FormName(const testing::TestParamInfo<TWideForm>& info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(Forms, SoftExtendedWideForm, testing::ValuesIn(WideForms), FormName);

// The shift ORs a 1 into the lowest bit whenever a set bit falls out. Rounding can then tell an
// exact half from a little more than half without keeping the lost bits: 0x20 >> 4 is exactly 2,
// while 0x22 >> 4 loses a bit and gives 3.
TEST(SoftExtendedWide, ShiftsRightKeepingWhatIsLost) {
  EXPECT_EQ(Show(soft::ShiftRightSticky({1, 0}, 1)), Show(TWide{0, Top}));
  EXPECT_EQ(Show(soft::ShiftRightSticky({0, 0x20}, 4)), Show(TWide{0, 2}));
  EXPECT_EQ(Show(soft::ShiftRightSticky({0, 0x22}, 4)), Show(TWide{0, 3}));
  EXPECT_EQ(Show(soft::ShiftRightSticky({Top, 1}, 64)), Show(TWide{0, Top | 1}));
  // 2^127 >> 100 = 2^27 with nothing lost. The next line sets bit 64 as well, which falls out and
  // shows up as the lowest bit.
  EXPECT_EQ(Show(soft::ShiftRightSticky({Top, 0}, 100)), Show(TWide{0, std::uint64_t{1} << 27}));
  EXPECT_EQ(Show(soft::ShiftRightSticky({Top | 1, 0}, 100)), Show(TWide{0, std::uint64_t{1} << 27 | 1}));
  // Counts of 128 and more are allowed here, unlike in ShiftLeft: a nonzero value shrinks to the
  // sticky bit alone, and zero stays zero.
  EXPECT_EQ(Show(soft::ShiftRightSticky({0, 1}, 128)), Show(TWide{0, 1}));
  EXPECT_EQ(Show(soft::ShiftRightSticky({0, 0}, 200)), Show(TWide{0, 0}));
  EXPECT_EQ(soft::LeadingZeros({0, 1}), 127);
  EXPECT_EQ(soft::LeadingZeros({1, 0}), 63);
  // Zero has no set bit, so the count is the full width.
  EXPECT_EQ(soft::LeadingZeros({0, 0}), 128);
}

// Words of the shapes where carries and digit estimates go wrong.
std::uint64_t WideWord(verify::TRandom& random) {
  // Words within 2 of the maximum, of 2^63 and of zero, words with a low half of all ones or all
  // zeros, and plain random ones. The result may be 0 or lack its top bit, so the callers OR in
  // Top where they need a normalised divisor.
  switch (random.Below(6)) {
    case 0: return Ones - static_cast<std::uint64_t>(random.Below(3));
    case 1: return Top + static_cast<std::uint64_t>(random.Below(3));
    case 2: return static_cast<std::uint64_t>(random.Below(3));
    case 3: return random.Bits() | 0xFFFFFFFF;
    case 4: return random.Bits() & 0xFFFFFFFF00000000;
    default: return random.Bits();
  }
}

// The reciprocal floor((2^128 − 1) / d) − 2^64 is the quotient of 2^128 − 1 − 2^64·d,
// whose high word ~d is below d, and the halves divide that within their contract:
// at both ends of the range, on both sides of every step of the first estimate's
// table (the top nine bits), and on divisors of the shapes above.
TEST(SoftExtendedWide, ReciprocalIsExact) {
  // The halves serve as the reference here, so their own division has to be right for this test to
  // mean anything; the table above checks that with fixed numbers.
  const auto expected = [](std::uint64_t d) {
    std::uint64_t unused;
    return soft::halves::Divide({~d, Ones}, d, unused);
  };
  // Collects the wrong pairs in one text and stops adding after about 400 characters, so that a
  // broken reciprocal gives one readable failure and not thousands.
  std::string fault;
  const auto check = [&](std::uint64_t d) {
    const std::uint64_t v = soft::reciprocal::Reciprocal(d);
    if (v != expected(d) && fault.size() < 400) fault += " " + Show(TWide{d, v});
  };
  check(Top);
  check(Ones);
  // t is the value of the top nine bits, whose first bit is 1, hence 256 to 511. Shifted by 55 it
  // is the first divisor with those bits: 256 << 55 is 2^63.
  for (std::uint64_t t = 256; t < 512; ++t) {
    const std::uint64_t step = t << 55;
    // For t = 256 the value one below the step is 2^63 − 1, which has no top bit and is no valid
    // divisor.
    if (t > 256) check(step - 1);
    check(step);
    check(step + 1);
  }
  verify::TRandom random(29);
  // Setting Top makes each word a normalised divisor while keeping its low bits, where the special
  // shapes lie.
  for (int i = 0; i < 200'000; ++i) check(WideWord(random) | Top);
  EXPECT_EQ(fault, "") << "divisor:reciprocal pairs that are wrong";
}

// Every form's division against the halves' on dividends and divisors of the
// shapes above, near the largest quotient and the largest remainder too.
TEST(SoftExtendedWide, EveryFormDividesAsTheHalves) {
  TTally tally("soft-extended", "wide divisions");
  verify::TRandom random(31);
  for (long i = 0; i < 1'000'000; ++i) {
    const std::uint64_t d = WideWord(random) | Top;
    // Both choices keep the high word below d. With d − 1 the quotient is at least 2^64 − 2,
    // because the dividend is short of 2^64·d by at most 2^64, which is at most 2d. That is where
    // a first estimate is most likely to be too large. As d is at least 2^63, the subtraction
    // cannot wrap.
    const std::uint64_t high =
        random.OneIn(4) ? d - 1 - static_cast<std::uint64_t>(random.Below(2)) : WideWord(random) % d;
    const TWide n{high, WideWord(random)};
    std::uint64_t expectedRemainder = 0;
    const std::uint64_t expected = soft::halves::Divide(n, d, expectedRemainder);
    std::string fault;
    // The list includes the halves themselves, whose comparison with their own result is trivial;
    // it is the other forms that are tested.
    for (const TWideForm& form : WideForms) {
      std::uint64_t remainder = 0;
      const std::uint64_t quotient = form.Divide(n, d, remainder);
      if (quotient != expected || remainder != expectedRemainder)
        fault += std::string(" ") + form.Name + " " + Show(TWide{quotient, remainder});
    }
    tally.Count(fault.empty(), [&] {
      return Show(n) + " / " + Show(TWide{0, d}) + ", halves " + Show(TWide{expected, expectedRemainder}) + ":" + fault;
    });
  }
}

// The root and its remainder hold r² + rest = n and rest <= 2r, so that
// (r + 1)² > n: for exact squares, one below and the largest rest on either side of
// them, at both ends of the range, and for any n.
TEST(SoftExtendedWide, SquareRootFloorIsTheRootWithItsRest) {
  // Rest is a wide value because it can reach twice the root, which may need 65 bits.
  struct TRoot {
    TWide N;
    std::uint64_t Root;
    TWide Rest;
  };
  // The row of all ones is 2^128 − 1. Its root is 2^64 − 1, whose square is 2^128 − 2^65 + 1, and
  // so the rest is 2^65 − 2, written {1, Ones - 1}.
  const TRoot roots[] = {
      {{Top >> 1, 0}, Top, {0, 0}},  // 2^126
      {{Top >> 1, 1}, Top, {0, 1}},
      {{Top, 0}, 0xB504F333F9DE6484, {0, 0x7E8EFAACBB989BF0}},  // 2^127
      {{Top + (Top >> 1), 2}, 0xDDB3D742C265539D, {0, 0xFE237236F6CED1B9}},
      {{Ones, Ones}, Ones, {1, Ones - 1}},       // the largest rest at the top
      {{Ones - 1, 1}, Ones, {0, 0}},             // (2^64 − 1)²
      {{Ones - 1, 0}, Ones - 1, {1, Ones - 3}},  // one below it: the largest rest
      {{Top >> 1, Ones}, Top, {0, Ones}},
      {{(Top >> 1) + 1, 0}, Top, {1, 0}},  // (2^63 + 1)² − 1: the largest rest at the bottom
  };
  for (const TRoot& r : roots) {
    TWide rest;
    const std::uint64_t root = soft::SquareRootFloor(r.N, rest);
    EXPECT_EQ(Show(TWide{root, 0}), Show(TWide{r.Root, 0})) << Show(r.N);
    EXPECT_EQ(Show(rest), Show(r.Rest)) << Show(r.N);
  }

  TTally tally("soft-extended", "wide square roots");
  verify::TRandom random(37);
  for (long i = 0; i < 1'000'000; ++i) {
    // With the top bit set the square is at least 2^126, so that one of its two highest bits is
    // set, the range in which the roots are tested.
    std::uint64_t m = WideWord(random) | Top;
    const TWide square = soft::wide::Multiply(m, m);
    TWide n;
    switch (random.Below(5)) {
      // An exact square: the root is m itself and the rest 0.
      case 0: n = square; break;
      case 1: n = soft::wide::Subtract(square, {0, 1}); break;        // root m − 1 with the largest rest
      // m² + 2m is (m + 1)² − 1, the last number whose root is still m. The high word m >> 63
      // holds the bit that m << 1 loses.
      case 2: n = soft::wide::Add(square, {m >> 63, m << 1}); break;  // rest 2m
      case 3: n = soft::wide::Add(square, {0, static_cast<std::uint64_t>(random.Below(3))}); break;
      // Here the OR sets bit 62 of the high word, as the shift binds tighter, which puts n at
      // 2^126 or above.
      default: n = {WideWord(random) | Top >> 1, WideWord(random)}; break;
    }
    if (n.Hi >> 62 == 0) continue;  // the square of m = 2^63, less one
    TWide rest;
    const std::uint64_t root = soft::SquareRootFloor(n, rest);
    // The result is checked by its definition and not against a second root routine: r² + rest
    // must give n back.
    const TWide back = soft::halves::Add(soft::halves::Multiply(root, root), rest);
    // {root >> 63, root << 1} is 2·root with its 65th bit kept, so this says rest <= 2·root. With
    // the identity above it allows just one root: a root one too small would leave a rest of more
    // than twice itself.
    const bool lowest = !soft::IsLess(TWide{root >> 63, root << 1}, rest);
    tally.Count(back == n && lowest, [&] {
      return Show(n) + ": root " + Show(TWide{0, root}) + ", rest " + Show(rest);
    });
  }
}

#if defined(__SIZEOF_INT128__)

// The halves, which only compilers without 128-bit integers compute in, give what
// the compiler's own 128-bit arithmetic gives, within each contract.
TEST(SoftExtendedWide, HalvesMatchTheNativeForm) {
  TTally tally("soft-extended", "wide halves");
  verify::TRandom random(13);
  for (long i = 0; i < 1'000'000; ++i) {
    const TWide a{WideWord(random), WideWord(random)};
    TWide b{WideWord(random), WideWord(random)};
    // A count from 0 to 127, the range that ShiftLeft accepts.
    const int n = random.Below(128);
    std::string fault;
    // Takes any two words as one wide value, so the division below can pass its quotient and
    // remainder as a pair.
    const auto compare = [&](const char* name, TWide h, TWide w) {
      if (h != w) fault += std::string(" ") + name + ": halves " + Show(h) + ", native " + Show(w);
    };
    const TWide room = soft::native::Subtract({Ones, Ones}, a);  // b fits below it, so that a + b has no carry
    // Takes the smaller of b and the room left above a, so the sum is at most 2^128 − 1.
    const TWide addend = soft::IsLess(room, b) ? room : b;
    compare("add", soft::halves::Add(a, addend), soft::native::Add(a, addend));
    // Puts the two in order, since Subtract must not borrow out. Equal values give 0 either way
    // round.
    const TWide low = soft::IsLess(a, b) ? a : b, high = soft::IsLess(a, b) ? b : a;
    compare("subtract", soft::halves::Subtract(high, low), soft::native::Subtract(high, low));
    compare("shift", soft::halves::ShiftLeft(a, n), soft::native::ShiftLeft(a, n));
    compare("multiply", soft::halves::Multiply(a.Hi, b.Lo), soft::native::Multiply(a.Hi, b.Lo));
    // The divisor gets its top bit and the dividend's high word is reduced below it, the two
    // conditions of Divide.
    const std::uint64_t d = b.Hi | Top;
    const TWide dividend{a.Hi % d, a.Lo};
    std::uint64_t hr = 0, wr = 0;
    const std::uint64_t hq = soft::halves::Divide(dividend, d, hr), wq = soft::native::Divide(dividend, d, wr);
    compare("divide", {hq, hr}, {wq, wr});
    tally.Count(fault.empty(),
                [&] { return "a " + Show(a) + ", b " + Show(b) + ", n " + std::to_string(n) + ":" + fault; });
  }
}

#endif

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST

// The written contracts are checked where assertions are on.
TEST(SoftExtendedContractsDeathTest, StopAtABrokenContract) {
  // Only there to match the signature: the calls are expected to stop before giving a remainder,
  // and a death test runs its statement in a child process anyway.
  std::uint64_t remainder = 0;
  EXPECT_DEATH(soft::halves::Divide({Top, 0}, Top, remainder), "");     // the quotient does not fit
  EXPECT_DEATH(soft::halves::Divide({0, 1}, Top >> 1, remainder), "");  // the divisor is not normalised
  EXPECT_DEATH(soft::halves::Subtract({0, 1}, {1, 0}), "");             // a borrow out
  EXPECT_DEATH(soft::halves::Add({Ones, 0}, {1, 0}), "");               // a carry out
  EXPECT_DEATH(soft::halves::ShiftLeft({0, 1}, 128), "");
  EXPECT_DEATH(soft::FromMagnitude(false, 0), "");
  // Zero has no leading bit and an unnormal is no supported value, so neither has a binary
  // exponent to return.
  EXPECT_DEATH(soft::BinaryExponent(PlusZero), "");
  EXPECT_DEATH(soft::BinaryExponent(Unnormal), "");
}

#endif

// ---- Edge cases with their expected fields -------------------------------------

enum class TOperation { Add, Subtract, Multiply, Divide };

// The ten-byte image of a value, as the x87 stores it and as the fuzzers' inputs
// give it: least significant byte first, on a machine of either byte order.
struct TImageCase {
  // Named in the failure message, since the cases run in a loop inside one test.
  const char* Name;
  TExtendedBits Value;
  // Bytes 0 to 7 are the significand. Bytes 8 and 9 are the exponent field with the sign as the
  // top bit of byte 9: field 0x7FFE with a minus sign ends in FE FF.
  unsigned char Image[10];
};

// EveryByteItsOwn has ten different bytes, so that any two bytes exchanged, or either part
// reversed, changes its image. The negative rows show the sign in the last byte.
const TImageCase ImageCases[] = {
    {"One", One, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {"EveryByteItsOwn", P(0x1234, 0x8877665544332211), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x34, 0x12}},
    {"NegativeLargest", N(Max - 1, Ones), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}},
    {"SmallestDenormal", SmallestDenormal, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"SignalingNaN", SignalingNaN, {0x23, 0x01, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
};

// Taking the array by reference fixes its length at ten, which a pointer parameter would not.
std::string ShowImage(const unsigned char (&image)[10]) {
  std::string text;
  for (const unsigned char byte : image) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", byte);
    text += hex;
  }
  return text;
}

// Both directions are checked against the same written image and not against each other; a round
// trip alone would also pass if both had the same wrong byte order.
TEST(ExtendedImage, IsTheTenBytesLeastSignificantFirst) {
  for (const TImageCase& c : ImageCases) {
    unsigned char image[10];
    c.Value.ToBytes(image);
    EXPECT_EQ(ShowImage(image), ShowImage(c.Image)) << c.Name;
    EXPECT_EQ(TExtendedBits::FromBytes(c.Image), c.Value) << c.Name;
  }
}

// A row is run through the software and, on an x86 machine, through the x87 as well, and both must
// give Expected and Flags.
struct TBinaryCase {
  const char* Name;
  TOperation Operation;
  TExtendedBits A, B, Expected;
  // The complete set of the three flags: one raised in addition fails the case just like one that
  // is missing.
  std::uint8_t Flags;
};

// Lets one table hold all four operations. The comparison with the hardware makes the same choice
// in the test below.
soft::TSoftResult Apply(TOperation operation, TExtendedBits a, TExtendedBits b) {
  switch (operation) {
    case TOperation::Add: return soft::Add(a, b);
    case TOperation::Subtract: return soft::Subtract(a, b);
    case TOperation::Multiply: return soft::Multiply(a, b);
    case TOperation::Divide: return soft::Divide(a, b);
  }
  return {};
}

// The results lie at the points where rounding changes its direction. In
// SubtractJustBelowHalfRoundsDown, values just below 1 are 2^-64 apart and the subtrahend is a
// little more than 2^-65, so the difference is just past the midpoint and becomes 1 − 2^-64,
// written P(OneField - 1, Ones). In AddCarryTieRoundsUpToEven, (2 − 2^-63) + 1 falls midway
// between 3 − 2^-62 and 3, and 3 has the even significand.
const TBinaryCase BinaryCases[] = {
    // 2^-64 is half a unit in the last place of 1.
    {"AddTieStaysEven", TOperation::Add, One, P(OneField - 64, Top), One, 0},
    {"AddTieRoundsUpToEven", TOperation::Add, P(OneField, Top | 1), P(OneField - 64, Top), P(OneField, Top | 2), 0},
    {"AddAboveHalfRoundsUp", TOperation::Add, One, P(OneField - 64, Top | 1), P(OneField, Top | 1), 0},
    {"AddCarryOutOfTheSignificand", TOperation::Add, P(OneField, Ones), P(OneField - 64, Top), Two, 0},
    {"AddFarBelowCountsOnlyAsSticky", TOperation::Add, One, P(OneField - 200, Top), One, 0},
    {"SubtractJustBelowHalfRoundsDown", TOperation::Subtract, One, P(OneField - 65, Top | 1), P(OneField - 1, Ones), 0},
    {"SubtractEqualValuesGivePlusZero", TOperation::Subtract, N(OneField, 0xC000000000000000),
     N(OneField, 0xC000000000000000), PlusZero, 0},
    {"AddOppositeValuesGivePlusZero", TOperation::Add, N(OneField, Top), One, PlusZero, 0},
    {"AddNegativeZeros", TOperation::Add, MinusZero, MinusZero, MinusZero, 0},
    {"AddZerosOfBothSigns", TOperation::Add, PlusZero, MinusZero, PlusZero, 0},
    {"SubtractPlusZeroFromMinusZero", TOperation::Subtract, MinusZero, PlusZero, MinusZero, 0},
    {"AddZeroKeepsADenormal", TOperation::Add, MinusZero, N(0, 0x123), N(0, 0x123), 0},
    {"AddOverflows", TOperation::Add, Largest, Largest, PlusInfinity, FlagOverflow},
    {"AddRoundsUpIntoOverflow", TOperation::Add, Largest, P(Max - 1 - 64, Top), PlusInfinity, FlagOverflow},
    {"SubtractOverflowsNegative", TOperation::Subtract, N(Max - 1, Ones), Largest, MinusInfinity, FlagOverflow},
    {"SubtractInfinities", TOperation::Subtract, PlusInfinity, PlusInfinity, soft::DefaultNaN, FlagInvalid},
    {"AddInfinityAndFinite", TOperation::Add, MinusInfinity, Largest, MinusInfinity, 0},
    {"AddDenormals", TOperation::Add, SmallestDenormal, SmallestDenormal, P(0, 2), 0},
    {"AddDenormalsReachTheNormalRange", TOperation::Add, LargestDenormal, SmallestDenormal, SmallestNormal, 0},
    {"SubtractIntoTheDenormalRange", TOperation::Subtract, SmallestNormal, SmallestDenormal, LargestDenormal, 0},
    {"AddQuietNaNPasses", TOperation::Add, QuietNaN, One, QuietNaN, 0},
    {"AddSignalingNaNIsQuieted", TOperation::Add, One, SignalingNaN, N(Max, 0xC000000000000123), FlagInvalid},
    {"AddLargerNaNSignificandWins", TOperation::Add, P(Max, 0xC000000000000001), N(Max, 0xC000000000000002),
     N(Max, 0xC000000000000002), 0},
    {"AddQuietNaNWinsOverSignaling", TOperation::Add, N(Max, 0x8000000000000009), P(Max, 0xC000000000000005),
     P(Max, 0xC000000000000005), FlagInvalid},
    {"AddEqualNaNsGiveThePositive", TOperation::Add, N(Max, 0xC000000000000005), P(Max, 0xC000000000000005),
     P(Max, 0xC000000000000005), 0},
    {"SubtractKeepsTheSignOfANaN", TOperation::Subtract, One, N(Max, 0xC000000000000001), N(Max, 0xC000000000000001),
     0},
    {"AddUnnormalIsInvalidBeforeNaN", TOperation::Add, Unnormal, QuietNaN, soft::DefaultNaN, FlagInvalid},
    {"AddPseudoInfinityIsInvalid", TOperation::Add, P(Max, 0), One, soft::DefaultNaN, FlagInvalid},
    {"AddPseudoDenormalIsNormalised", TOperation::Add, PseudoDenormal, PlusZero, P(1, Top | 1), 0},
    // Two normal operands within 64 places of each other, and the edges of the normal range.
    {"AddTieWithinTheLastPlacesStaysEven", TOperation::Add, One, P(OneField - 1, Top | 1),
     P(OneField, 0xC000000000000000), 0},
    {"AddTieWithinTheLastPlacesRoundsUpToEven", TOperation::Add, P(OneField, Top | 1), P(OneField - 1, Top | 1),
     P(OneField, 0xC000000000000002), 0},
    {"AddCarryTieRoundsUpToEven", TOperation::Add, P(OneField, Ones), P(OneField, Top),
     P(OneField + 1, 0xC000000000000000), 0},
    {"AddCarryKeepsWhatFallsBelow", TOperation::Add, P(OneField, Ones), P(OneField - 62, Top | 1),
     P(OneField + 1, Top | 1), 0},
    {"AddOneLastPlaceFrom63PlacesBelow", TOperation::Add, One, P(OneField - 63, Top), P(OneField, Top | 1), 0},
    {"AddUpToTheLargestNormal", TOperation::Add, P(Max - 1, Ones - 1), P(Max - 1 - 63, Top), Largest, 0},
    {"AddCarriesIntoOverflow", TOperation::Add, Largest, P(Max - 1 - 63, Top), PlusInfinity, FlagOverflow},
    {"SubtractCancelsAllButTheLastPlace", TOperation::Subtract, P(OneField, Top | 1), One, P(OneField - 63, Top), 0},
    {"SubtractNormalsDownToTheSmallestNormal", TOperation::Subtract, P(2, Top), SmallestNormal, SmallestNormal, 0},
    {"SubtractNormalsIntoTheDenormalRange", TOperation::Subtract, P(1, Top | 1), SmallestNormal, SmallestDenormal, 0},

    {"MultiplyExact", TOperation::Multiply, P(OneField + 1, 0xC000000000000000), P(OneField + 2, 0xA000000000000000),
     P(OneField + 3, 0xF000000000000000), 0},
    // (2^32 + 1)^2 and (2^32 + 1)(2^32 + 3) have 65 bits, the last one a tie.
    {"MultiplyTieStaysEven", TOperation::Multiply, P(OneField, 0x8000000080000000), P(OneField, 0x8000000080000000),
     P(OneField, 0x8000000100000000), 0},
    {"MultiplyTieRoundsUpToEven", TOperation::Multiply, P(OneField, 0x8000000080000000),
     P(OneField, 0x8000000180000000), P(OneField, 0x8000000200000002), 0},
    {"MultiplyOverflows", TOperation::Multiply, P(Max - 1, Top), Two, PlusInfinity, FlagOverflow},
    {"MultiplyUnderflowsGradually", TOperation::Multiply, SmallestNormal, P(OneField - 1, Top), P(0, Top >> 1), 0},
    {"MultiplyHalfTheSmallestDenormalIsZero", TOperation::Multiply, N(1, Top), P(OneField - 64, Top), MinusZero, 0},
    {"MultiplyAboveHalfTheSmallestDenormal", TOperation::Multiply, SmallestNormal, P(OneField - 64, 0xC000000000000000),
     SmallestDenormal, 0},
    {"MultiplyDenormalOperand", TOperation::Multiply, SmallestDenormal, P(OneField + 63, Top), SmallestNormal, 0},
    {"MultiplyInfinityByZero", TOperation::Multiply, PlusInfinity, MinusZero, soft::DefaultNaN, FlagInvalid},
    {"MultiplyZeroKeepsTheSign", TOperation::Multiply, N(OneField, Top), PlusZero, MinusZero, 0},
    // (1 + 2^-63)(2 - 2^-62) = 2 - 2^-124.
    {"MultiplyRoundsUpToAPowerOfTwo", TOperation::Multiply, P(OneField, Top | 1), P(OneField, Ones - 1), Two, 0},
    {"MultiplyRoundsUpIntoOverflow", TOperation::Multiply, P(Max - 1, Top | 1), P(OneField, Ones - 1), PlusInfinity,
     FlagOverflow},
    {"MultiplyToTheLargestNormal", TOperation::Multiply, Largest, One, Largest, 0},
    {"MultiplyToTheSmallestNormal", TOperation::Multiply, P(OneField - 1, Top), P(2, Top), SmallestNormal, 0},

    {"DivideOneByThree", TOperation::Divide, One, P(OneField + 1, 0xC000000000000000),
     P(OneField - 2, 0xAAAAAAAAAAAAAAAB), 0},
    {"DivideTwoByThree", TOperation::Divide, Two, P(OneField + 1, 0xC000000000000000),
     P(OneField - 1, 0xAAAAAAAAAAAAAAAB), 0},
    {"DivideByZero", TOperation::Divide, One, PlusZero, PlusInfinity, FlagZeroDivide},
    {"DivideByMinusZero", TOperation::Divide, One, MinusZero, MinusInfinity, FlagZeroDivide},
    {"DivideDenormalByZero", TOperation::Divide, SmallestDenormal, PlusZero, PlusInfinity, FlagZeroDivide},
    {"DivideZeroByZero", TOperation::Divide, MinusZero, PlusZero, soft::DefaultNaN, FlagInvalid},
    {"DivideInfinities", TOperation::Divide, PlusInfinity, MinusInfinity, soft::DefaultNaN, FlagInvalid},
    {"DivideInfinityByZero", TOperation::Divide, PlusInfinity, MinusZero, MinusInfinity, 0},
    {"DivideByInfinity", TOperation::Divide, N(OneField, Top), PlusInfinity, MinusZero, 0},
    {"DivideOverflows", TOperation::Divide, P(Max - 1, Top), P(OneField - 1, Top), PlusInfinity, FlagOverflow},
    {"DivideUnderflowsGradually", TOperation::Divide, SmallestNormal, Two, P(0, Top >> 1), 0},
    {"DivideDenormalTieRoundsToEven", TOperation::Divide, P(0, 3), Two, P(0, 2), 0},
    {"DivideDenormalTieToZero", TOperation::Divide, SmallestDenormal, Two, PlusZero, 0},
    {"DivideToTheSmallestNormal", TOperation::Divide, One, P(2 * OneField - 1, Top), SmallestNormal, 0},
};

// Joins the control-word setup of SoftExtendedTest with a parameter. TestWithParam cannot be used
// for this, as it would bring in a second testing::Test base.
class SoftExtendedBinaryCase : public SoftExtendedTest, public testing::WithParamInterface<TBinaryCase> {};

TEST_P(SoftExtendedBinaryCase, GivesTheExpectedFields) {
  const TBinaryCase& c = GetParam();
  // Software first, against the table; this half also runs on machines without an x87.
  const soft::TSoftResult r = Apply(c.Operation, c.A, c.B);
  EXPECT_EQ(Show(r.Value), Show(c.Expected));
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
#if defined(__x86_64__) || defined(__i386__)
  // The processor is held to the same row, so that a mistake in the table is reported as such and
  // is not taken for one in the software. The last branch stands for Divide, so a new operation
  // needs a branch of its own.
  const THardware h = c.Operation == TOperation::Add        ? HardwareAdd(c.A, c.B)
                      : c.Operation == TOperation::Subtract ? HardwareSubtract(c.A, c.B)
                      : c.Operation == TOperation::Multiply ? HardwareMultiply(c.A, c.B)
                                                            : HardwareDivide(c.A, c.B);
  EXPECT_EQ(Show(h.Value), Show(c.Expected)) << "the x87 disagrees with the table";
  EXPECT_EQ(ShowFlags(h.Flags), ShowFlags(c.Flags)) << "the x87 disagrees with the table";
#endif
}

// Works for any case type with a Name field, which must be unique in its table and a valid gtest
// name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedBinaryCase, testing::ValuesIn(BinaryCases), CaseName<TBinaryCase>);

// One operand in place of two; otherwise used like TBinaryCase.
struct TRootCase {
  const char* Name;
  TExtendedBits X, Expected;
  std::uint8_t Flags;
};

// SquareRootJustBelowFour takes 4 − 2^-62. Its root is a little less than 2 − 2^-64, the midpoint
// between 2 − 2^-63 and 2, and so it rounds down to P(OneField, Ones). A minus sign is invalid for
// every value but zero, whose root keeps the sign.
const TRootCase RootCases[] = {
    {"SquareRootOfTwo", Two, P(OneField, 0xB504F333F9DE6484), 0},
    {"SquareRootOfFour", P(OneField + 2, Top), Two, 0},
    {"SquareRootJustBelowFour", P(OneField + 1, Ones), P(OneField, Ones), 0},
    {"SquareRootOfMinusZero", MinusZero, MinusZero, 0},
    {"SquareRootOfMinusOne", N(OneField, Top), soft::DefaultNaN, FlagInvalid},
    {"SquareRootOfNegativeDenormal", N(0, 1), soft::DefaultNaN, FlagInvalid},
    {"SquareRootOfMinusInfinity", MinusInfinity, soft::DefaultNaN, FlagInvalid},
    {"SquareRootOfInfinity", PlusInfinity, PlusInfinity, 0},
    {"SquareRootOfADenormal", P(0, 2), P(OneField - 8222, Top), 0},  // of 2^-16444
    {"SquareRootOfSignalingNaN", SignalingNaN, N(Max, 0xC000000000000123), FlagInvalid},
    {"SquareRootOfUnnormal", Unnormal, soft::DefaultNaN, FlagInvalid},
};

// Built on SoftExtendedTest because fsqrt, too, rounds by the control word.
class SoftExtendedRootCase : public SoftExtendedTest, public testing::WithParamInterface<TRootCase> {};

TEST_P(SoftExtendedRootCase, GivesTheExpectedFields) {
  const TRootCase& c = GetParam();
  const soft::TSoftResult r = soft::SquareRoot(c.X);
  EXPECT_EQ(Show(r.Value), Show(c.Expected));
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
#if defined(__x86_64__) || defined(__i386__)
  // As with the binary cases, a difference here means that the table itself is wrong.
  const THardware h = HardwareSquareRoot(c.X);
  EXPECT_EQ(Show(h.Value), Show(c.Expected)) << "the x87 disagrees with the table";
  EXPECT_EQ(ShowFlags(h.Flags), ShowFlags(c.Flags)) << "the x87 disagrees with the table";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedRootCase, testing::ValuesIn(RootCases), CaseName<TRootCase>);

// The expected double is given by its bits, since a literal could not tell NaN payloads apart.
struct TStoreCase {
  const char* Name;
  TExtendedBits X;
  std::uint64_t Expected;  // the bits of the double
  std::uint8_t Flags;
};

// The lowest power of two that a double can hold. Half of it, at DoubleOneField - 1, is the tie
// between that value and zero.
constexpr std::uint16_t DoubleOneField = OneField - 1074;  // the exponent field of 2^-1074

// A double keeps 53 of the 64 significand bits, so the lowest 11 are rounded away: 0x800 is one
// last place of the double and 0x400 half of it. Top | 0xC00 is thus one and a half and goes to
// the even 2. A NaN's payload is cut, not rounded: the low digits FFF leave just 1.
const TStoreCase StoreCases[] = {
    {"One", One, 0x3FF0000000000000, 0},
    {"SmallestNormalDouble", N(OneField - 1022, Top), 0x8010000000000000, 0},
    {"TieStaysEven", P(OneField, Top | 0x400), 0x3FF0000000000000, 0},
    {"TieRoundsUpToEven", P(OneField, Top | 0xC00), 0x3FF0000000000002, 0},
    {"LargestDouble", P(OneField + 1023, 0xFFFFFFFFFFFFF800), 0x7FEFFFFFFFFFFFFF, 0},
    {"JustBelowTheOverflowEdge", P(OneField + 1023, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF, 0},
    {"OverflowEdge", P(OneField + 1023, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000, FlagOverflow},  // 2^1024 − 2^970
    {"NegativeOverflow", N(OneField + 1024, Top), 0xFFF0000000000000, FlagOverflow},
    {"ExtendedMaximum", Largest, 0x7FF0000000000000, FlagOverflow},
    {"SmallestSubnormal", P(DoubleOneField, Top), 0x0000000000000001, 0},
    {"HalfTheSmallestSubnormalIsZero", N(DoubleOneField - 1, Top), 0x8000000000000000, 0},
    {"AboveHalfTheSmallestSubnormal", P(DoubleOneField - 1, Top | 1), 0x0000000000000001, 0},
    {"SubnormalTieRoundsUpToEven", P(DoubleOneField, 0xC000000000000000), 0x0000000000000002, 0},
    {"SubnormalRoundsUpToNormal", P(OneField - 1023, Ones), 0x0010000000000000, 0},
    {"MinusZero", MinusZero, 0x8000000000000000, 0},
    {"ExtendedDenormal", SmallestDenormal, 0, 0},
    {"Infinity", MinusInfinity, 0xFFF0000000000000, 0},
    {"QuietNaNKeepsTheTopOfItsPayload", P(Max, 0xC000000000000FFF), 0x7FF8000000000001, 0},
    {"SignalingNaNIsQuieted", N(Max, 0x8000000000000800), 0xFFF8000000000001, FlagInvalid},
    {"Unnormal", Unnormal, 0xFFF8000000000000, FlagInvalid},
};

class SoftExtendedStoreCase : public SoftExtendedTest, public testing::WithParamInterface<TStoreCase> {};

TEST_P(SoftExtendedStoreCase, GivesTheExpectedDouble) {
  const TStoreCase& c = GetParam();
  const soft::TSoftDouble r = soft::StoreDouble(c.X);
  // Compared through Show, by bits, so that the sign of a zero and the payload of a NaN count.
  EXPECT_EQ(Show(r.Value), Show(std::bit_cast<double>(c.Expected)));
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
#if defined(__x86_64__) || defined(__i386__)
  const THardwareDouble h = HardwareStoreDouble(c.X);
  EXPECT_EQ(Show(h.Value), Show(std::bit_cast<double>(c.Expected))) << "the x87 disagrees with the table";
  EXPECT_EQ(ShowFlags(h.Flags), ShowFlags(c.Flags)) << "the x87 disagrees with the table";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedStoreCase, testing::ValuesIn(StoreCases), CaseName<TStoreCase>);

// The input is kept as bits so that the table can name a signalling NaN exactly; the test turns it
// into a double only for the call.
struct TWidenCase {
  const char* Name;
  std::uint64_t Double;  // its bits
  TExtendedBits Expected;
  std::uint8_t Flags;
};

// Each finite double is exact in the wider format, and its subnormals become normal there: 2^-1074
// gets the integer bit and a field of its own. LargestSubnormal has 52 ones, which move up to the
// top of the significand and leave twelve zeros below.
const TWidenCase WidenCases[] = {
    {"One", 0x3FF0000000000000, One, 0},
    {"MinusZero", 0x8000000000000000, MinusZero, 0},
    {"SmallestSubnormal", 0x0000000000000001, P(DoubleOneField, Top), 0},
    {"LargestSubnormal", 0x000FFFFFFFFFFFFF, P(OneField - 1023, 0xFFFFFFFFFFFFF000), 0},
    {"LargestDouble", 0x7FEFFFFFFFFFFFFF, P(OneField + 1023, 0xFFFFFFFFFFFFF800), 0},
    {"MinusInfinity", 0xFFF0000000000000, MinusInfinity, 0},
    {"QuietNaN", 0x7FF8000000000001, P(Max, 0xC000000000000800), 0},
    {"SignalingNaNIsQuieted", 0xFFF0000000000001, N(Max, 0xC000000000000800), FlagInvalid},
};

class SoftExtendedWidenCase : public SoftExtendedTest, public testing::WithParamInterface<TWidenCase> {};

TEST_P(SoftExtendedWidenCase, GivesTheExpectedFields) {
  const TWidenCase& c = GetParam();
  // This table is checked against the software alone; the x87 comes in with
  // WidenDoubleMatchesTheX87, on generated doubles.
  const soft::TSoftResult r = soft::WidenDouble(std::bit_cast<double>(c.Double));
  EXPECT_EQ(Show(r.Value), Show(c.Expected));
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedWidenCase, testing::ValuesIn(WidenCases), CaseName<TWidenCase>);

TEST_F(SoftExtendedTest, WidensIntegersExactly) {
  // The magnitude 2^63 has no positive std::int64_t, so an implementation that simply negates the
  // argument would overflow here.
  EXPECT_EQ(Show(soft::WidenInt64(std::numeric_limits<std::int64_t>::min())), Show(N(OneField + 63, Top)));
  // 2^63 − 1 has 63 bits. Moved up to the integer bit they leave the lowest bit 0, hence Ones - 1
  // at the exponent of 2^62.
  EXPECT_EQ(Show(soft::WidenInt64(std::numeric_limits<std::int64_t>::max())), Show(P(OneField + 62, Ones - 1)));
  EXPECT_EQ(Show(soft::WidenInt64(-1)), Show(N(OneField, Top)));
  EXPECT_EQ(Show(soft::WidenInt64(0)), Show(PlusZero));
  // All 64 bits are used, so the significand is the integer itself and nothing is rounded.
  EXPECT_EQ(Show(soft::WidenUInt64(Ones)), Show(P(OneField + 63, Ones)));
  EXPECT_EQ(Show(soft::WidenUInt64(Top)), Show(P(OneField + 63, Top)));
  EXPECT_EQ(Show(soft::WidenUInt64(0)), Show(PlusZero));
}

// Expected is the integer after rounding to nearest, with ties to even.
struct TIntegerCase {
  const char* Name;
  TExtendedBits X;
  std::int64_t Expected;
  std::uint8_t Flags;
};

// The value that the x87 stores when a conversion is invalid. It is also the proper result for
// −2^63, so only the flag tells the two apart: MinusTwoTo63Fits and TwoTo63DoesNotFit expect the
// same integer.
constexpr std::int64_t Indefinite = std::numeric_limits<std::int64_t>::min();

// The range is judged after rounding. 2^63 − 1/2 is a tie that goes to the even 2^63, which does
// not fit, while −(2^63 − 1/2) goes to −2^63, which does. In RoundsUpToTwoTo62 the magnitude is
// 2^62 − 1/4, so it rounds up across a power of two.
const TIntegerCase IntegerCases[] = {
    {"TwoAndAHalfToEven", P(OneField + 1, 0xA000000000000000), 2, 0},
    {"MinusTwoAndAHalfToEven", N(OneField + 1, 0xA000000000000000), -2, 0},
    {"ThreeAndAHalfToEven", P(OneField + 1, 0xE000000000000000), 4, 0},
    {"LargestInteger", P(OneField + 62, Ones - 1), std::numeric_limits<std::int64_t>::max(), 0},
    {"RoundsUpToTwoTo62", N(OneField + 61, Ones), -(std::int64_t{1} << 62), 0},
    {"OneAndAHalfToEven", P(OneField, 0xC000000000000000), 2, 0},
    {"HalfToEvenIsZero", P(OneField - 1, Top), 0, 0},
    {"AboveHalfIsOne", N(OneField - 1, Top | 1), -1, 0},
    {"MinusTwoTo63Fits", N(OneField + 63, Top), Indefinite, 0},
    {"TwoTo63DoesNotFit", P(OneField + 63, Top), Indefinite, FlagInvalid},
    {"RoundsUpOutOfRange", P(OneField + 62, Ones), Indefinite, FlagInvalid},
    {"RoundsDownToMinusTwoTo63", N(OneField + 62, Ones), Indefinite, 0},
    {"FarOutOfRange", N(OneField + 100, Top), Indefinite, FlagInvalid},
    {"Denormal", N(0, 1), 0, 0},
    {"MinusZero", MinusZero, 0, 0},
    {"Infinity", PlusInfinity, Indefinite, FlagInvalid},
    {"QuietNaN", QuietNaN, Indefinite, FlagInvalid},
};

class SoftExtendedIntegerCase : public SoftExtendedTest, public testing::WithParamInterface<TIntegerCase> {};

// Follows the pattern of the other tables, with plain integers compared directly, as they have one
// representation each.
TEST_P(SoftExtendedIntegerCase, GivesTheExpectedInteger) {
  const TIntegerCase& c = GetParam();
  const soft::TSoftInteger r = soft::ConvertToInt64(c.X);
  EXPECT_EQ(r.Value, c.Expected);
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
#if defined(__x86_64__) || defined(__i386__)
  const THardwareInteger h = HardwareConvertToInt64(c.X);
  EXPECT_EQ(h.Value, c.Expected) << "the x87 disagrees with the table";
  EXPECT_EQ(ShowFlags(h.Flags), ShowFlags(c.Flags)) << "the x87 disagrees with the table";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedIntegerCase, testing::ValuesIn(IntegerCases), CaseName<TIntegerCase>);

// Order is that of A relative to B: Less means A < B.
struct TCompareCase {
  const char* Name;
  TExtendedBits A, B;
  TSoftOrder Order;
  std::uint8_t Flags;
};

// Equality goes by value and not by fields: the two zeros are equal, and so are a pseudo-denormal
// and the normal number of the same value. Among negatives the larger magnitude is the lesser. A
// quiet NaN raises invalid here as well, which is what makes the comparison a signalling one.
const TCompareCase CompareCases[] = {
    {"ZerosOfBothSignsAreEqual", PlusZero, MinusZero, TSoftOrder::Equal, 0},
    {"MinusZeroBelowADenormal", MinusZero, SmallestDenormal, TSoftOrder::Less, 0},
    {"NegativeBelowPlusZero", N(OneField, Top), PlusZero, TSoftOrder::Less, 0},
    {"MinusZeroBelowAPositive", MinusZero, SmallestNormal, TSoftOrder::Less, 0},
    {"MinusZeroAboveANegative", MinusZero, N(OneField, Top), TSoftOrder::Greater, 0},
    {"NeighboursInTheLastPlace", One, P(OneField, Top | 1), TSoftOrder::Less, 0},
    {"NegativesByMagnitude", N(OneField + 1, Top), N(OneField + 1, 0xC000000000000000), TSoftOrder::Greater, 0},
    {"LargestAboveMinusInfinity", N(Max - 1, Ones), MinusInfinity, TSoftOrder::Greater, 0},
    {"InfinitiesAreEqual", PlusInfinity, PlusInfinity, TSoftOrder::Equal, 0},
    {"PseudoDenormalEqualsTheSmallestNormal", PseudoDenormal, P(1, Top | 1), TSoftOrder::Equal, 0},
    {"QuietNaN", QuietNaN, One, TSoftOrder::Unordered, FlagInvalid},
    {"SignalingNaN", One, SignalingNaN, TSoftOrder::Unordered, FlagInvalid},
    {"Unnormal", Unnormal, One, TSoftOrder::Unordered, FlagInvalid},
};

class SoftExtendedCompareCase : public SoftExtendedTest, public testing::WithParamInterface<TCompareCase> {};

TEST_P(SoftExtendedCompareCase, GivesTheExpectedOrder) {
  const TCompareCase& c = GetParam();
  const soft::TSoftComparison r = soft::CompareSignaling(c.A, c.B);
  // The names are compared as text, so that a failure prints the order in words.
  EXPECT_STREQ(Show(r.Order), Show(c.Order));
  EXPECT_EQ(ShowFlags(r.Flags), ShowFlags(c.Flags));
#if defined(__x86_64__) || defined(__i386__)
  const THardwareComparison h = HardwareCompareSignaling(c.A, c.B);
  EXPECT_STREQ(Show(h.Order), Show(c.Order)) << "the x87 disagrees with the table";
  EXPECT_EQ(ShowFlags(h.Flags), ShowFlags(c.Flags)) << "the x87 disagrees with the table";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SoftExtendedCompareCase, testing::ValuesIn(CompareCases), CaseName<TCompareCase>);

// The result is the exponent of the highest set bit and not the exponent field less the bias,
// which would give the same number for every denormal.
TEST_F(SoftExtendedTest, BinaryExponentCountsDenormalsToo) {
  EXPECT_EQ(soft::BinaryExponent(One), 0);
  EXPECT_EQ(soft::BinaryExponent(N(OneField - 1, 0xC000000000000000)), -1);
  EXPECT_EQ(soft::BinaryExponent(Largest), 16383);
  EXPECT_EQ(soft::BinaryExponent(SmallestNormal), -16382);
  // Field 0 has the scale of field 1, so with the integer bit set the exponent equals that of the
  // smallest normal.
  EXPECT_EQ(soft::BinaryExponent(PseudoDenormal), -16382);
  // The highest bit is one place below the integer bit, hence one less than −16382. In
  // SmallestDenormal it is 63 places below, which gives −16445.
  EXPECT_EQ(soft::BinaryExponent(P(0, Top >> 1)), -16383);
  EXPECT_EQ(soft::BinaryExponent(SmallestDenormal), -16445);
}

// ---- Against the x87 on generated operands -------------------------------------

#if defined(__x86_64__) || defined(__i386__)

long CaseCount() {
  // atol reads the leading number of the text; a count of 0 or less runs no generated case.
  const char* text = std::getenv("TRELVIN_SOFT_CASES");
  return text != nullptr ? std::atol(text) : 1'000'000;
}

// The operands the checked arithmetic can meet: no NaN and no unsupported encoding.
bool IsOrdinary(TExtendedBits x) {
  // With the top field, only the significand of an infinity qualifies; NaNs and the encodings
  // without an integer bit do not.
  if (x.BiasedExponent == Max) return x.Significand == Top;
  // Field 0 takes any significand, so zeros, denormals and pseudo-denormals all pass. Any other
  // field needs the integer bit, which leaves out the unnormals.
  return x.BiasedExponent == 0 || (x.Significand & Top) != 0;
}

// Turns the flags into the one failure that checked arithmetic is expected to raise, or none. If
// several flags were set, the first test that matches would decide.
std::optional<TFloatFault> FaultOf(std::uint8_t flags) {
  if (flags & FlagZeroDivide) return TFloatFault::ZeroDivide;
  if (flags & FlagInvalid) return TFloatFault::InvalidOp;
  if (flags & FlagOverflow) return TFloatFault::Overflow;
  return std::nullopt;
}

// Overflow is the last branch, so a new kind of fault would need a test of its own here.
std::string ShowFault(std::optional<TFloatFault> fault) {
  if (!fault) return "none";
  return *fault == TFloatFault::InvalidOp ? "invalid" : *fault == TFloatFault::ZeroDivide ? "zero-divide" : "overflow";
}

using TPair = std::pair<TExtendedBits, TExtendedBits>;

// Operands drawn from the generated inputs' one random source.
class TOperands : public verify::TRandom {
 public:
  using TRandom::TRandom;

  // Both ends are included, hence the + 1: Between(1, 63) draws 1 + Below(63).
  int Between(int low, int high) { return low + Below(high - low + 1); }

  // Significands of the shapes where rounding goes wrong: ones that end early (exact
  // results and ties), runs of ones (carries), an exact half at any position, single
  // bits and the plain random.
  std::uint64_t Significand() {
    // A bit position from 1 to 63, so that none of the shifts by k, k - 1 or 64 - k reaches 64,
    // which would be undefined.
    const int k = Between(1, 63);
    // Each shape leaves the integer bit set, so the result suits any normal field. Case 2 with k =
    // 11 clears the low eleven bits and then sets bit 10, which is an exact half when the value is
    // stored into a double.
    switch (Below(7)) {
      case 0: return (Top | Bits()) & (Ones << k);
      // Either a run of ones from the top down to bit k, or the integer bit with k ones at the
      // bottom, where adding one last place carries through the whole run.
      case 1: return OneIn(2) ? Ones << k : Top | Ones >> (64 - k);
      case 2: return ((Top | Bits()) & (Ones << k)) | std::uint64_t{1} << (k - 1);
      case 3: return Top | (OneIn(2) ? std::uint64_t{1} << (k - 1) : 0);
      case 4:
        return OneIn(2) ? Ones - static_cast<std::uint64_t>(Below(4)) : Top + static_cast<std::uint64_t>(Below(4));
      default: return Top | Bits();
    }
  }
  // Up to 32 significant bits, so that the product of two is exact.
  std::uint64_t ShortSignificand() { return (Top | Bits()) & (Ones << Between(32, 63)); }

  // ±sig × 2^(field − bias) for a field of any size: below the normal range a denormal
  // of about that size, above it the top of the range.
  TExtendedBits At(int field, std::uint64_t significand) {
    const bool negative = OneIn(2);
    // Keeps the value finite: infinities and NaNs are left to Special.
    if (field >= Max) return {negative, static_cast<std::uint16_t>(Max - 1), significand};
    if (field >= 1) return {negative, static_cast<std::uint16_t>(field), significand};
    // A field below 1 moves the significand down by 1 - field places, as gradual underflow would,
    // and drops what falls out. Field 0 with Top gives Top >> 1, half the smallest normal value.
    // From 64 places on nothing would be left, and the shift would be undefined, so a random
    // denormal is taken.
    return {negative, 0, 1 - field >= 64 ? Bits() >> Between(1, 63) : significand >> (1 - field)};
  }
  // Either bound may lie outside the normal fields; At then gives a denormal or a value near the
  // top of the range.
  TExtendedBits Finite(int low, int high) { return At(Between(low, high), Significand()); }

  // The encodings that the arithmetic treats apart.
  TExtendedBits Special() {
    const bool negative = OneIn(2);
    // Covers zeros, infinities, both kinds of NaN, denormals, the unsupported encodings, and the
    // last few values on either side of the borders between denormal, normal and infinite.
    switch (Below(12)) {
      case 0: return {negative, 0, 0};
      case 1: return {negative, Max, Top};
      case 2: return {negative, Max, Top | Top >> 1 | Bits() >> Between(2, 63)};  // quiet NaN
      // The shift by at least 2 leaves bit 62 clear, which makes the NaN signalling. The 1 keeps
      // the payload from being zero, for then the value would be an infinity.
      case 3: return {negative, Max, Top | 1 | Bits() >> Between(2, 63)};         // signalling NaN
      case 4:
      case 5: return {negative, 0, Bits() >> Between(1, 63)};  // denormal
      case 6: return {negative, 0, Top | Bits()};              // pseudo-denormal
      // The shift by at least 1 clears the integer bit under a normal field, which is what makes
      // it an unnormal.
      case 7: return {negative, static_cast<std::uint16_t>(Between(1, Max - 1)), Bits() >> Between(1, 63)};  // unnormal
      case 8: return {negative, Max, Bits() >> Between(1, 63)};  // pseudo-infinity, pseudo-NaN
      case 9: return {negative, static_cast<std::uint16_t>(Max - 1), Ones - static_cast<std::uint64_t>(Below(3))};
      case 10: return {negative, 1, Top + static_cast<std::uint64_t>(Below(3))};
      default: return {negative, 0, Top - 1 - static_cast<std::uint64_t>(Below(3))};
    }
  }

  // Any encoding; mostly values of the whole range, of its ends and around 1.
  TExtendedBits Any() {
    // One draw in six is special, enough for pairs of special operands to meet often in a long
    // run.
    if (OneIn(6)) return Special();
    switch (Below(4)) {
      case 0: return Finite(1, Max - 1);
      case 1: return Finite(OneField - 80, OneField + 80);
      // Fields below 1 come out of At as denormals, so this range crosses the border between
      // denormal and normal values.
      case 2: return Finite(-70, 140);
      default: return Finite(Max - 140, Max - 1);
    }
  }

  // Addends whose bits meet: cancellations, and ties and carries at every distance.
  TPair Addends() {
    const TExtendedBits a = Any();
    switch (Below(4)) {
      case 0: return {a, Any()};
      case 1: {
        // b starts as a copy of a and then differs in its lower bits. With the signs that make the
        // operation a subtraction of magnitudes, the leading bits cancel.
        TExtendedBits b = a;
        b.Negative = OneIn(2);
        // The longer the shift, the fewer low bits differ and the deeper the cancellation. The
        // integer bit is not touched, as the shift is at least 1.
        b.Significand ^= Bits() >> Between(1, 64 - 1);
        // The step above keeps the integer bit as it was, so this has an effect only where a is an
        // unnormal: b then becomes a normal value and the pair has one unsupported operand.
        if (b.BiasedExponent != 0 && b.BiasedExponent != Max) b.Significand |= Top;
        return {a, b};
      }
      default: {
        // Gaps of up to 3 make carries and cancellations. Gaps of 60 to 68 put the smaller operand
        // around the last place of the larger, where ties and sticky bits arise. The rest lie
        // anywhere up to 140 apart.
        const int gap = OneIn(2) ? Between(-3, 3) : OneIn(2) ? Between(60, 68) : Between(-140, 140);
        // At takes care of a field that the gap pushes out of range, so no check is needed here.
        return {a, At(a.BiasedExponent + (OneIn(2) ? gap : -gap), Significand())};
      }
    }
  }

  // Two values whose exponents add (or subtract) up to the given field, each in the
  // normal range where it can be.
  TPair Spread(int field, std::uint64_t significandA, std::uint64_t significandB, bool quotient) {
    // The bounds for a's field come from solving the equations of b below for b's own limits, so
    // that a is not chosen where b would have to lie far outside the range.
    const int low = std::max(1, quotient ? field - OneField : field - (Max - 1) + OneField);
    const int high = std::min(Max - 1, quotient ? field + (Max - 1) - OneField - 1 : field + OneField - 1);
    // If the bounds cross, a takes any normal field, and At brings b back into the range.
    const int a = low <= high ? Between(low, high) : Between(1, Max - 1);
    // A product has the field a + b - OneField and a quotient a - b + OneField; both are solved
    // for b. For the field 1 with a = OneField, a product needs b = 1 and a quotient needs b =
    // 2·OneField − 1. The significands can still move the result by one: up for a product of 2 or
    // more, down for a quotient below 1.
    const int b = quotient ? a - field + OneField : field - a + OneField;
    return {At(a, significandA), At(b, significandB)};
  }

  // The exponent field of a result: near the overflow edge, through the denormal
  // range, or around 1.
  int ResultField() {
    switch (Below(3)) {
      // Max is the first field that overflows, so the range has results on both sides of the edge.
      case 0: return Between(Max - 3, Max + 1);
      // Field −62 has the size of the smallest denormal and −63 that of half of it, so the range
      // goes on to results that round to zero.
      case 1: return Between(-66, 2);
      default: return Between(OneField - 100, OneField + 100);
    }
  }

  // With short significands the product often has a tie at its rounding position.
  TPair Factors() {
    if (OneIn(4)) return {Any(), Any()};
    // Drawn once for the pair, so that both factors are short or neither is; one long factor would
    // in general make the product longer than 64 bits.
    const bool shortOnes = OneIn(2);
    return Spread(ResultField(), shortOnes ? ShortSignificand() : Significand(),
                  shortOnes ? ShortSignificand() : Significand(), false);
  }

  // Quotients of every size; a third are exact quotients a / b = c with c of 32 bits
  // or less, which round on a tie when they land in the denormal range.
  TPair Quotients() {
    switch (Below(4)) {
      case 0: return {Any(), Any()};
      case 1: {
        // c is the quotient that the division has to find. The dividend is built from it, so the
        // exact answer is known to be short.
        const std::uint64_t b = ShortSignificand(), c = ShortSignificand();
        const soft::TWide product = soft::halves::Multiply(b, c);  // no bit below bit 64
        // The product of two significands with their top bits set lies in [2^126, 2^128), so its
        // leading bit is bit 127 or bit 126. carry tells which.
        const bool carry = product.Hi >> 63 != 0;
        // Brings the leading bit to bit 63. Nothing is lost, as the low word of the product is
        // zero.
        const std::uint64_t a = carry ? product.Hi : product.Hi << 1 | product.Lo >> 63;
        // Mostly fields in and below the denormal range, where a short quotient is cut at its last
        // bits. A quarter of the draws move up to the fields from Max − 132 to Max − 64.
        const int cField = Between(-66, 2) + (OneIn(4) ? Max - 66 : 0);
        // Only the exponents are chosen here; a and b keep their significands unless At has to
        // shift one into the denormal range.
        TPair pair = Spread(cField, a, b, true);
        // The carry makes a twice the product of b and c at the fields chosen.
        if (carry && pair.first.BiasedExponent > 1 && pair.first.BiasedExponent < Max - 1) ++pair.first.BiasedExponent;
        return pair;
      }
      default: return Spread(ResultField(), Significand(), Significand(), true);
    }
  }

  // Radicands of every size, exact squares and their neighbours among them.
  TExtendedBits Radicand() {
    switch (Below(3)) {
      case 0: return Any();
      case 1: {
        // At most 32 significant bits, so that the square fits in the high word and is exact.
        const std::uint64_t c = ShortSignificand();
        const soft::TWide square = soft::halves::Multiply(c, c);
        const bool carry = square.Hi >> 63 != 0;
        // Normalises the square as in Quotients. The factor of two that the carry stands for goes
        // into the exponent below.
        std::uint64_t m = carry ? square.Hi : square.Hi << 1 | square.Lo >> 63;
        // The two adjustments move the square up by one last place, down by one, or leave it. The
        // comparisons with Ones and Top keep the significand from wrapping to 0 and from losing
        // its integer bit.
        if (OneIn(2) && m != Ones) m += OneIn(2) ? 1 : 0;
        if (OneIn(2) && m != Top) m -= 1;
        const int half = Between(-8190, 8190);
        // The exponent 2 · half is even, and the carry adds the factor left out of m, so that
        // without an adjustment x is exactly (c · 2^half)². With half within ±8190 the field stays
        // between 3 and 32764, inside the normal range.
        TExtendedBits x = At(OneField + 2 * half + (carry ? 1 : 0), m);
        // One in eight is negative and must raise invalid.
        x.Negative = OneIn(8);
        return x;
      }
      default: return Finite(-70, Max - 1);
    }
  }

  // Values for the store into a double: through its denormal range, at its overflow
  // edge, anywhere else.
  TExtendedBits ForDouble() {
    switch (Below(5)) {
      case 0: return Any();
      // From below half the smallest subnormal double, 2^-1075, up to the first normal ones; each
      // step down leaves one bit fewer to round to.
      case 1: return At(OneField + Between(-1022 - 66, -1020), Significand());
      // A double overflows at 2^1024, so the exponents 1021 to 1025 lie on both sides.
      case 2: return At(OneField + Between(1021, 1025), Significand());
      case 3:
        // Significands within 2^14 of the largest, so that many lie near the point where the low
        // eleven bits round up into the next power of two; at the exponent 1023 that is the
        // overflow edge.
        return {OneIn(2), static_cast<std::uint16_t>(OneField + Between(1022, 1023)),
                Ones - (Bits() >> Between(50, 63))};
      default: return Finite(OneField - 1022, OneField + 1023);
    }
  }

  // Values around the integers, halves and the ends of the 64-bit range included.
  TExtendedBits ForInteger() {
    if (OneIn(5)) return Any();
    // The exponent −3 is well below one half, which rounds to 0, and 66 is beyond the 64-bit
    // range. The significand shapes supply the exact halves between.
    return At(OneField + Between(-3, 66), Significand());
  }

  double Double() {
    // Top is bit 63, which is the sign in a double.
    const std::uint64_t sign = OneIn(2) ? Top : 0;
    const int shape = Below(4);
    // A quarter of the draws get field 0, for zeros and subnormals, and a quarter 0x7FF, for
    // infinities and NaNs; both would be rare among 2048 random fields.
    const std::uint64_t field = shape == 0 ? 0 : shape == 1 ? 0x7FF : static_cast<std::uint64_t>(Below(0x800));
    // The mask keeps the 52 fraction bits, and the shift by 0 to 52 gives fractions of every
    // length. A shift by 52 leaves 0, which makes a zero, an infinity or a power of two.
    return std::bit_cast<double>(sign | field << 52 | (Significand() & 0xFFFFFFFFFFFFF) >> Below(53));
  }

  // The shift by 0 to 63 gives integers of every length; unshifted words alone would hardly
  // include small ones. One in eight lies within 2 of the largest.
  std::uint64_t Integer() { return OneIn(8) ? Ones - static_cast<std::uint64_t>(Below(3)) : Bits() >> Below(64); }

  TPair Comparands() {
    const TExtendedBits a = Any();
    TExtendedBits b = a;
    switch (Below(4)) {
      case 0: return {a, Any()};
      // The same encoding twice, which is equal unless it is a NaN or an unsupported value.
      case 1: return {a, b};
      // Adding Ones is subtracting 1 modulo 2^64, so b is a neighbour in the last place. This can
      // clear the integer bit and turn b into an unsupported encoding, which the comparison has to
      // handle as well.
      case 2: b.Significand += OneIn(2) ? 1 : Ones; return {a, b};
      // The same magnitude with the other sign: unequal, except for the two zeros.
      default: b.Negative = !b.Negative; return {a, b};
    }
  }

  TExtendedBits FiniteNonzero() {
    // A quarter of these are pseudo-denormals. In the others the | 1 prevents a zero, which has no
    // binary exponent and would break the precondition of soft::BinaryExponent.
    if (OneIn(3)) return {OneIn(2), 0, OneIn(4) ? Top | Bits() : (Bits() >> Between(1, 63)) | 1};
    return Finite(1, Max - 1);
  }
};

// Needs no separator, as the text of the flags begins with a space.
std::string ShowResult(TExtendedBits value, std::uint8_t flags) { return Show(value) + ShowFlags(flags); }

// Gives the operands with both outcomes, so that a reported case can be copied into CompareCases.
std::string ShowComparison(TExtendedBits a, TExtendedBits b, const soft::TSoftComparison& s,
                           const THardwareComparison& h) {
  return "a " + Show(a) + ", b " + Show(b) + ": soft " + Show(s.Order) + ShowFlags(s.Flags) + ", x87 " + Show(h.Order) +
         ShowFlags(h.Flags);
}

// Fields and flags against the x87; and for operands the checked arithmetic can meet,
// the failure it raises against the one that the flags name.
template <class Soft, class Hardware, class Checked>
void CheckBinary(TTally& tally, const TPair& operands, Soft soft, Hardware hardware, Checked checked) {
  const TExtendedBits a = operands.first, b = operands.second;
  const soft::TSoftResult s = soft(a, b);
  const THardware h = hardware(a, b);
  // A NaN counts here by its exact sign and payload, since the encodings are compared and not the
  // numbers.
  bool same = s.Value == h.Value && s.Flags == h.Flags;
  // Starts as the expected fault, so that the message has a sensible entry when the checked
  // arithmetic is not run.
  std::optional<TFloatFault> raised = FaultOf(s.Flags);
  // The checked operators are tried only when the fields and flags already agree, and only on
  // operands that they can meet. Otherwise one error would be counted for two reasons.
  if (same && IsOrdinary(a) && IsOrdinary(b)) {
    // Runs the operator for its failure alone and drops its value. Attempt gives the fault raised
    // or nothing, in the same form as FaultOf.
    raised = verify::Attempt([&] { checked(TExtended::FromBits(a), TExtended::FromBits(b)); });
    same = raised == FaultOf(s.Flags);
  }
  tally.Count(same, [&] {
    return "a " + Show(a) + ", b " + Show(b) + ": soft " + ShowResult(s.Value, s.Flags) + ", x87 " +
           ShowResult(h.Value, h.Flags) + ", checked arithmetic raises " + ShowFault(raised);
  });
}

TEST_F(SoftExtendedTest, AddMatchesTheX87) {
  TTally tally("soft-extended", "add");
  // A generator of its own with a fixed seed: the operands do not depend on which other tests ran,
  // and a failure comes back in the next run. A change to the drawing order in TOperands changes
  // the operands of every test that uses it.
  TOperands operands(1);
  for (long i = 0, cases = CaseCount(); i < cases; ++i)
    CheckBinary(tally, operands.Addends(), soft::Add, HardwareAdd, [](TExtended a, TExtended b) { return a + b; });
}

TEST_F(SoftExtendedTest, SubtractMatchesTheX87) {
  TTally tally("soft-extended", "subtract");
  TOperands operands(2);
  for (long i = 0, cases = CaseCount(); i < cases; ++i)
    CheckBinary(tally, operands.Addends(), soft::Subtract, HardwareSubtract,
                [](TExtended a, TExtended b) { return a - b; });
}

TEST_F(SoftExtendedTest, MultiplyMatchesTheX87) {
  TTally tally("soft-extended", "multiply");
  // Factors aims at chosen fields of the result and not of the operands; two random exponents
  // would mostly give plain results far from either edge.
  TOperands operands(3);
  for (long i = 0, cases = CaseCount(); i < cases; ++i)
    CheckBinary(tally, operands.Factors(), soft::Multiply, HardwareMultiply,
                [](TExtended a, TExtended b) { return a * b; });
}

TEST_F(SoftExtendedTest, DivideMatchesTheX87) {
  TTally tally("soft-extended", "divide");
  TOperands operands(4);
  for (long i = 0, cases = CaseCount(); i < cases; ++i)
    CheckBinary(tally, operands.Quotients(), soft::Divide, HardwareDivide,
                [](TExtended a, TExtended b) { return a / b; });
}

TEST_F(SoftExtendedTest, SquareRootMatchesTheX87) {
  TTally tally("soft-extended", "sqrt");
  TOperands operands(5);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const TExtendedBits x = operands.Radicand();
    const soft::TSoftResult s = soft::SquareRoot(x);
    const THardware h = HardwareSquareRoot(x);
    bool same = s.Value == h.Value && s.Flags == h.Flags;
    // The checked Sqrt must raise exactly the fault that the flags name, or none. NaNs and
    // unsupported encodings are left out, as in CheckBinary.
    if (same && IsOrdinary(x)) same = verify::Attempt([&] { Sqrt(TExtended::FromBits(x)); }) == FaultOf(s.Flags);
    tally.Count(same, [&] {
      return "x " + Show(x) + ": soft " + ShowResult(s.Value, s.Flags) + ", x87 " + ShowResult(h.Value, h.Flags);
    });
  }
}

TEST_F(SoftExtendedTest, ConvertToInt64MatchesTheX87) {
  TTally tally("soft-extended", "convert to int64");
  TOperands operands(7);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const TExtendedBits x = operands.ForInteger();
    const soft::TSoftInteger s = soft::ConvertToInt64(x);
    const THardwareInteger h = HardwareConvertToInt64(x);
    // Compares only the software with the x87; unlike the arithmetic tests it makes no call to a
    // checked conversion.
    tally.Count(s.Value == h.Value && s.Flags == h.Flags, [&] {
      return "x " + Show(x) + ": soft " + std::to_string(s.Value) + ShowFlags(s.Flags) + ", x87 " +
             std::to_string(h.Value) + ShowFlags(h.Flags);
    });
  }
}

TEST_F(SoftExtendedTest, StoreDoubleMatchesTheX87) {
  TTally tally("soft-extended", "store double");
  TOperands operands(8);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const TExtendedBits x = operands.ForDouble();
    const soft::TSoftDouble s = soft::StoreDouble(x);
    const THardwareDouble h = HardwareStoreDouble(x);
    // The doubles are compared by their bits, for equal NaNs would otherwise count as different
    // and zeros of opposite sign as the same.
    bool same = std::bit_cast<std::uint64_t>(s.Value) == std::bit_cast<std::uint64_t>(h.Value) && s.Flags == h.Flags;
    // The unqualified StoreDouble takes a TExtended and is the checked one; it must raise what the
    // flags of soft::StoreDouble name.
    if (same && IsOrdinary(x)) same = verify::Attempt([&] { StoreDouble(TExtended::FromBits(x)); }) == FaultOf(s.Flags);
    tally.Count(same, [&] {
      return "x " + Show(x) + ": soft " + Show(s.Value) + ShowFlags(s.Flags) + ", x87 " + Show(h.Value) +
             ShowFlags(h.Flags);
    });
  }
}

TEST_F(SoftExtendedTest, WidenDoubleMatchesTheX87) {
  TTally tally("soft-extended", "widen double");
  TOperands operands(9);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const double d = operands.Double();
    const soft::TSoftResult s = soft::WidenDouble(d);
    // The same double goes to both sides, signalling NaNs included, so the invalid flag and the
    // quieted payload are compared too.
    const THardware h = HardwareWidenDouble(d);
    tally.Count(s.Value == h.Value && s.Flags == h.Flags, [&] {
      return "d " + Show(d) + ": soft " + ShowResult(s.Value, s.Flags) + ", x87 " + ShowResult(h.Value, h.Flags);
    });
  }
}

TEST_F(SoftExtendedTest, WidenIntegersMatchTheX87) {
  TTally tally("soft-extended", "widen int64");
  // The signed and the unsigned conversion are counted apart but share one stream of integers.
  TTally unsignedTally("soft-extended", "widen uint64");
  TOperands operands(10);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const std::uint64_t u = operands.Integer();
    // 0 - u negates modulo 2^64 while still unsigned, where a signed negation could overflow. A
    // word with its top bit set becomes a negative number in the conversion, or a positive one if
    // it was negated first.
    const std::int64_t n = static_cast<std::int64_t>(operands.OneIn(2) ? u : 0 - u);
    const TExtendedBits s = soft::WidenInt64(n), h = HardwareWidenInt64(n);
    tally.Count(s == h, [&] { return std::to_string(n) + ": soft " + Show(s) + ", x87 " + Show(h); });
    // The full unsigned word, including those above 2^63 that the signed conversion reads as
    // negative.
    const TExtendedBits su = soft::WidenUInt64(u), hu = HardwareWidenUInt64(u);
    unsignedTally.Count(su == hu, [&] { return std::to_string(u) + ": soft " + Show(su) + ", x87 " + Show(hu); });
  }
}

TEST_F(SoftExtendedTest, CompareMatchesTheX87) {
  TTally tally("soft-extended", "compare signaling");
  TOperands operands(11);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const TPair pair = operands.Comparands();
    const TExtendedBits a = pair.first, b = pair.second;
    const soft::TSoftComparison s = soft::CompareSignaling(a, b);
    const THardwareComparison h = HardwareCompareSignaling(a, b);
    // Both the order and the flags must agree: an unordered result without the invalid flag would
    // be a failure.
    tally.Count(s.Order == h.Order && s.Flags == h.Flags, [&] { return ShowComparison(a, b, s, h); });
  }
}

TEST_F(SoftExtendedTest, BinaryExponentMatchesTheX87) {
  TTally tally("soft-extended", "binary exponent");
  TOperands operands(12);
  for (long i = 0, cases = CaseCount(); i < cases; ++i) {
    const TExtendedBits x = operands.FiniteNonzero();
    // The hardware side is std::ilogb, which gives special values for zero, infinities and NaNs;
    // FiniteNonzero produces none of these, so the two can be compared directly.
    const int s = soft::BinaryExponent(x), h = HardwareBinaryExponent(x);
    tally.Count(s == h, [&] { return "x " + Show(x) + ": soft " + std::to_string(s) + ", x87 " + std::to_string(h); });
  }
}

#endif

}  // namespace
}  // namespace trelvin
