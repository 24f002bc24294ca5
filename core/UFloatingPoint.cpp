/*
 * Hands the reset of the floating-point environment to the platform layer.
 */
#include "UFloatingPoint.h"

#include "platform/UPlatformFloatingPoint.h"

namespace trelvin {

void SetUpFloatingPoint() { platform::ResetFloatingPointUnit(); }

}  // namespace trelvin
