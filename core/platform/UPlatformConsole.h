// The console's preparation for a run.
#pragma once

namespace trelvin::platform {

// Readies the console and the process for the run's text, once, before the first
// prompt. On Windows the console's input and output code pages become codePage
// (SetConsoleCP, then SetConsoleOutputCP); a call that fails, as when there is no
// console, changes nothing else. On POSIX whoever starts the program chooses the
// terminal's encoding, and the process is made to report what would end it: a
// write to a pipe whose reader has gone, or to a file that may grow no further,
// comes back as a failed write (SIGPIPE and SIGXFSZ are ignored).
void PrepareConsole(unsigned codePage);

}  // namespace trelvin::platform
