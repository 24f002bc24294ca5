// The decisions of the Windows platform layer that take what the system said and
// call nothing more: kept apart from the calls, so that the tests can give them
// answers that no console gives on demand.
#pragma once

#include <cstdint>

namespace trelvin::platform {

// What a read of a console came to, from ReadConsoleA's result, the count it read
// and the last error after it, as ReadSome returns it: 0 and the count (0 at the
// end of input), the error's code, or ReadInterrupted when Ctrl+C or Ctrl+Break
// cut the read short (ERROR_OPERATION_ABORTED, whether the read failed or gave
// nothing).
std::int32_t ConsoleReadOutcome(bool read, std::uint32_t bytesRead, std::uint32_t lastError, std::int32_t& count);

// Whether a failed run waits for Enter before it ends: when the program is the
// only process on its console (consoleProcesses, from GetConsoleProcessList: 0
// without a console) and reads from it, the console closes when it ends, and the
// report with it.
bool WaitsAtLoneConsole(std::uint32_t consoleProcesses, bool inputIsConsole);

}  // namespace trelvin::platform
