// The translated run: the program on a pseudo-terminal of its own, its bytes
// translated between Windows-1251 and the user's terminal.
#pragma once

#include <termios.h>

namespace trelvin::term {

// Runs argv[0] with the arguments argv (ended by a null pointer) and returns the
// launcher's exit status. codeset is the user's terminal's encoding, and saved the
// terminal's settings as the launcher found them, which it has again at the end.
int RunTranslated(char** argv, const char* codeset, const termios& saved);

}  // namespace trelvin::term
