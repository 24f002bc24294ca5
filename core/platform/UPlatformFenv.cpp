// The floating-point unit of a processor without the x87, where the core computes
// in the software format: the unit gets its default environment, every flag clear
// and every exception masked.
#include <cfenv>

#include "core/platform/UPlatformFloatingPoint.h"

namespace trelvin::platform {

void ResetFloatingPointUnit() { std::fesetenv(FE_DFL_ENV); }

}  // namespace trelvin::platform
