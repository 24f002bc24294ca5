// Extended values as hex floats, read and written from their fields alone, so that
// the cases mean the same value whichever form of the format the core computes in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "UExtendedBits.h"

namespace trelvin::testing {

// "0x1.8p+3", "-0x1.fffffffffffffffep16383", "0x0.0000000000000006p-16382", "inf",
// "-inf", "nan" (the quiet NaN of a clear sign and no payload). Nothing when the text
// is none of these, or names a value the format does not hold exactly.
std::optional<TExtendedBits> ParseExtendedHex(std::string_view text);

// The same forms: 0x1.<fraction>p<exponent> for a normal value, 0x0.<16 digits>p-16382
// for a subnormal one, 0x0p+0, inf or nan with their sign; any other encoding as its
// fields.
std::string FormatExtendedHex(const TExtendedBits& value);

}  // namespace trelvin::testing
