// Helpers shared by the fuzz targets: stopping on a violated property with a
// readable account of it, and an extended value described by its fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Reference.h"
#include "UExtendedBits.h"

namespace trelvin::fuzz {

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn, gnu::format(printf, 1, 2)]] void Violation(const char* format, ...);

// Bytes as a C string literal body: printable ASCII as is, the rest as \xNN.
std::string Escaped(std::string_view bytes);

// The fields of an extended value, and its value in decimal.
std::string Describe(const TExtendedBits& fields);

}  // namespace trelvin::fuzz
