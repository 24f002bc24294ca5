// A program's run: its flow under the guard that reports a failure, and the
// program's entry around it.
#pragma once

namespace trelvin {

// Runs a program's flow; 0 when it returns, 1 after the report of a failure.
int RunGuarded(void (*run)());

// A program's entry: the floating-point set-up, the flow under the guard, then
// the end of the run. Output still waiting is written out under the guard too, so
// that output lost at the very end is reported and not passed off as success.
// Returns the exit status.
int RunProgram(void (*flow)());

}  // namespace trelvin
