/*
 * Leaves the set-up of the floating-point unit to the platform layer.
 */
#include "core/UFloatingPoint.h"

#include "core/platform/UPlatformFloatingPoint.h"

namespace trelvin {

void SetUpFloatingPoint() { platform::ResetFloatingPointUnit(); }

}  // namespace trelvin
