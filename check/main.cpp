/*
 * Runs the check's flow through RunProgram, whose result is the exit status.
 */
#include "UCheck.h"
#include "UProgram.h"

int main() { return trelvin::RunProgram(trelvin::RunCheck); }
