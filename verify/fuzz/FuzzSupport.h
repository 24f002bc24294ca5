// Reading values from a fuzz input, and stopping a fuzz target on a violated
// property with a readable account of it.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "core/UExtendedBits.h"

namespace trelvin::fuzz {

// The next bytes from the front of the input as the image of a value, least
// significant byte first on a machine of either byte order, so that an input means
// the same value everywhere; missing bytes read as zero. A double's IEEE image
// takes eight bytes, an extended value's ten (TExtendedBits::FromBytes).
double ConsumeDoubleImage(FuzzedDataProvider& input);
TExtendedBits ConsumeExtendedImage(FuzzedDataProvider& input);

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn, gnu::format(printf, 1, 2)]] void Violation(const char* format, ...);

}  // namespace trelvin::fuzz
