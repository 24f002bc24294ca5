// The translated run: the program on a pseudo-terminal of its own, its bytes
// translated between Windows-1251 and the user's terminal.
#pragma once

#include <termios.h>

namespace trelvin::term {

// How the launcher found its start, and what it was asked to do.
struct TTranslatedRun {
  const char* Codeset;  // the user's terminal's encoding
  termios Saved;        // the terminal's settings as found, which it has again at the end
  bool ErrorClosed;     // the launcher was started without standard error
  bool WaitOnFailure;   // after a failed run, wait for Enter before ending
};

// Runs argv[0] with the arguments argv (ended by a null pointer) and returns the
// launcher's exit status.
int RunTranslated(char** argv, const TTranslatedRun& run);

}  // namespace trelvin::term
