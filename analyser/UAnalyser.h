// The flow of trelvin: the three points, then either the line saying they span
// no triangle or the kind line and the altitude line, then the pause for Enter.
#pragma once

namespace trelvin {

void RunAnalyser();

}  // namespace trelvin
