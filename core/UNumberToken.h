// The value of a number token as the user types it.
//
// Syntax: an optional sign, then integer digits, a full stop with fraction digits,
// and an exponent (E or e, an optional sign, at least one digit), each part
// optional, nothing after them, and not empty after the sign. The full stop is
// the separator whatever the locale says.
#pragma once

#include <cstddef>
#include <string_view>

#include "UExtended.h"

namespace trelvin {

inline constexpr std::size_t NumberTokenCapacity = 64;

// False for a malformed token. The digits are accumulated in extended precision
// and scaled by the split powers of ten; a scaled value beyond the extended range
// raises EOverflow.
bool ValueOfNumberToken(std::string_view token, TExtended& value);

}  // namespace trelvin
