// The processor's floating-point unit.
#pragma once

namespace trelvin::platform {

// Clears the floating-point unit's pending flags and register state and installs
// extended precision, rounding to nearest and masked hardware traps: 0x137F on the
// x87, and the default control and status for SSE; elsewhere the default
// environment. Everything is loaded here, from nothing: no C runtime's start-up
// state is relied on (a Windows process starts with the x87 at a 53-bit
// significand, 0x027F).
void ResetFloatingPointUnit();

}  // namespace trelvin::platform
