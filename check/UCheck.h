// The flow of trelvin_check: the three points, then one line only when they span
// no triangle, then the pause for Enter.
#pragma once

namespace trelvin {

void RunCheck();

}  // namespace trelvin
