// The floating-point environment of a run.
#pragma once

namespace trelvin {

// Clears the pending floating-point state and installs the run's environment:
// extended precision, rounding to nearest, every exception masked. The arithmetic
// of TExtended checks for invalid operations, divisions by zero and overflows
// itself, so that each failure is raised at its step, on every machine, as a C++
// exception that reaches the guard; a trap would do none of that
// (core/platform/UPlatformX86.cpp says why). A program's entry calls it first,
// and the guard again after a failure.
void SetUpFloatingPoint();

}  // namespace trelvin
