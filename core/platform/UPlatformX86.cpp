// The floating-point unit of x86, 64-bit and 32-bit, the same under every system.
//
// Every x87 exception stays masked (0x137F; 0x1332 would unmask invalid
// operation, division by zero and overflow). The core checks each result itself
// and raises the failure at the step that met it (TExtended), which a trap would
// not do as well: the x87 delivers an unmasked exception only at the next x87
// instruction, so the trap's address is not the step's; the trap arrives as
// SIGFPE on POSIX and as a structured exception on Windows, neither of which can
// be turned into a C++ exception portably (unhandled, SIGFPE ends the run with
// no report); and the software format, which gives the same results elsewhere,
// has no traps at all. The test FloatingPointSetUp reads the word back.
#include <cstdint>

#include "core/platform/UPlatformFloatingPoint.h"

namespace trelvin::platform {

void ResetFloatingPointUnit() {
  const std::uint16_t controlWord = 0x137F;  // all masked, 64-bit significand, to nearest
  const std::uint32_t mxcsr = 0x1F80;        // all masked, to nearest, flags clear
  // fninit clears the x87's flags, stack and tags (and loads 0x037F); the control
  // word is then loaded in full.
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

}  // namespace trelvin::platform
