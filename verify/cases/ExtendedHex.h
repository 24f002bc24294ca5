// Extended values as hex floats, read and written from their fields alone, so that
// the cases mean the same value whichever form of the format the core computes in.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/UExtendedBits.h"

namespace trelvin::verify {

// "0x1.8p+3", "-0x1.fffffffffffffffep16383", "0x0.0000000000000006p-16382", "inf",
// "-inf", "nan" (the quiet NaN of a clear sign and no payload). Nothing when the text
// is none of these, or names a value the format does not hold exactly.
std::optional<TExtendedBits> ParseExtendedHex(std::string_view text);

// The same forms: 0x1.<fraction>p<exponent> for a normal value, 0x0.<16 digits>p-16382
// for a subnormal one, 0x0p+0, inf or nan with their sign; any other encoding as its
// fields.
std::string FormatExtendedHex(const TExtendedBits& value);

// An extended value in a message: its fields, then its value in the form above,
// "+ exponent 0x3FFF significand 0x8000000000000000 (0x1p+0)".
std::string Describe(const TExtendedBits& value);

}  // namespace trelvin::verify

namespace trelvin {

// GoogleTest prints an extended value as Describe does.
inline void PrintTo(const TExtendedBits& value, std::ostream* os) { *os << verify::Describe(value); }

}  // namespace trelvin
