// Helpers shared by the fuzz targets: stopping on a violated property with a
// readable account of it, and the bits of an extended value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Reference.h"
#include "UExtended.h"

namespace trelvin::fuzz {

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn, gnu::format(printf, 1, 2)]] void Violation(const char* format, ...);

// Bytes as a C string literal body: printable ASCII as is, the rest as \xNN.
std::string Escaped(std::string_view bytes);

// The sign, biased exponent and significand of an extended value, as the model
// holds them, and back.
Reference::Extended80 FieldsOf(TExtended value);
TExtended FromFields(const Reference::Extended80& fields);
bool SameFields(const Reference::Extended80& a, const Reference::Extended80& b);
std::string Describe(const Reference::Extended80& fields);

}  // namespace trelvin::fuzz
