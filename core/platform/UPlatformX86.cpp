// The floating-point unit of x86-64, the same under every system.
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
