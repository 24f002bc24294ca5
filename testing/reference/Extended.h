// A decoded x87 extended value and its correctly rounded arithmetic.
#pragma once

#include <compare>
#include <cstdint>

#include "Reference.h"

namespace Reference::Detail {

struct Extended {
  enum class Class : std::uint8_t { Zero, Finite, Infinite, NaN };
  static constexpr long MinExponent = -16445;  // the unit of the smallest subnormal

  Class Kind = Class::Zero;
  bool Negative = false;
  // Finite: the value is Significand × 2^Exponent, with bit 63 set unless
  // Exponent is MinExponent (a subnormal), so every value has one form.
  std::uint64_t Significand = 0;
  std::int32_t Exponent = 0;
};

Extended FromFields(const Extended80& fields);
Extended80 ToFields(const Extended& value);
Extended FromInteger(std::uint64_t value);
Extended Infinity(bool negative);
Extended Zero(bool negative);
Extended Negated(Extended value);
Extended Magnitude(Extended value);
bool IsFinite(const Extended& value);

// Exact comparison of values; unordered with a NaN, and −0 equals +0.
std::partial_ordering Compare(const Extended& a, const Extended& b);

// The result rounded to the extended format, or the failure the operation traps with.
struct Rounded {
  Failure Fail;
  Extended Value;
};
Rounded Add(const Extended& a, const Extended& b);
Rounded Subtract(const Extended& a, const Extended& b);
Rounded Multiply(const Extended& a, const Extended& b);
Rounded Divide(const Extended& a, const Extended& b);
Rounded SquareRoot(const Extended& a);

}  // namespace Reference::Detail
