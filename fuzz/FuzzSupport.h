// Stopping a fuzz target on a violated property with a readable account of it.
#pragma once

namespace trelvin::fuzz {

// Prints what went wrong and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn, gnu::format(printf, 1, 2)]] void Violation(const char* format, ...);

}  // namespace trelvin::fuzz
