// The value of a number token as the user types it: its syntax is scanned into
// parts (UNumberSyntax), and the value is computed from the parts.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/UExtended.h"
#include "core/UNumberSyntax.h"

namespace trelvin {

inline constexpr std::size_t NumberTokenCapacity = 64;

// False for a malformed token, whose value is left alone. The digits are
// accumulated in extended precision and scaled by the split powers of ten; a
// scaled value beyond the extended range raises EOverflow.
bool ValueOfNumberToken(std::string_view token, TExtended& value);

}  // namespace trelvin
