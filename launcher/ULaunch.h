// Starting the program, and the launcher's own statuses and messages.
#pragma once

#include <string>

namespace trelvin::term {

// The launcher's own failures, as env(1) and the shells number them.
constexpr int StatusFailure = 125;
constexpr int StatusCannotRun = 126;
constexpr int StatusNotFound = 127;

// Writes "trelvin-term: WHAT: DETAIL" on standard error.
void Complain(const char* what, const char* detail);

// Replaces the process by the program argv[0], found through PATH; on failure
// says why and ends the process with StatusOfExecFailure.
[[noreturn]] void ExecProgram(char** argv);

// The launcher's status when the program could not be started, for execvp's errno.
int StatusOfExecFailure(int error);

// The trelvin installed beside the launcher, else the one in the installation's
// bin directory.
std::string FindDefaultProgram();

// Whether the launcher was started without standard error. If so, holds its
// number with /dev/null, close-on-exec: nothing the launcher opens takes it (a
// pipe of its own would become the program's standard error), its own messages go
// nowhere, and the program gets it closed, as the caller gave it. Called first,
// before anything is opened.
bool HoldClosedStandardError();

// The launcher's exit status for a program's wait status: its own, or 128+N after
// signal N.
int StatusOf(int waitStatus);

}  // namespace trelvin::term
