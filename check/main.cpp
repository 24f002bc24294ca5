/*
 * Passes the check's flow to RunProgram, whose result becomes the exit status.
 */
#include "core/UProgram.h"
#include "check/UCheck.h"

int main() { return trelvin::RunProgram(trelvin::RunCheck); }
