// The console's preparation for a run, and its hold after a failed one.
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

// Called after a failure's report. A program started from Explorer or a shortcut
// is the only process on its console, which closes when the program ends, report
// and all. On Windows, when the program is the only process on its console and
// its standard input is that console, this waits for an Enter pressed from now on
// (a line end, the end of the console's input or a failed read ends the wait),
// writing nothing. From cmd, PowerShell or Windows Terminal, and with input from a
// pipe or a file, it returns at once; so it always does on POSIX.
void WaitForEnterAtLoneConsole();

}  // namespace trelvin::platform
