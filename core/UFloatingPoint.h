// The floating-point environment of a run.
#pragma once

namespace trelvin {

// Clears the pending floating-point state and installs the run's environment:
// extended precision, rounding to nearest. The arithmetic of TExtended checks for
// invalid operations, divisions by zero and overflows itself. A program's entry
// calls it first, and the guard again after a failure.
void SetUpFloatingPoint();

}  // namespace trelvin
