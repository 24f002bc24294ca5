// The conversion of a real number to text: the fixed form with a chosen count of
// decimals, and a scientific form for magnitudes from 2^120 up.
#pragma once

#include <string_view>

#include "core/UExtended.h"

namespace trelvin {

// At most 255 characters: a width above 255 acts as 255, decimals above 216 as 216.
struct TNumberText {
  char Bytes[255];
  unsigned char Length;
  std::string_view View() const { return {Bytes, Length}; }
};

// Works in extended precision throughout and never fails. A value that is not
// finite (never an altitude) reads "Inf", "-Inf" or "NaN".
TNumberText FormatFixed(TExtended value, int width, int decimals);

}  // namespace trelvin
