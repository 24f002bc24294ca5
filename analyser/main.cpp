/*
 * Runs the analyser through RunProgram, whose result is the exit status.
 */
#include "UAnalyser.h"
#include "UProgram.h"

int main() { return trelvin::RunProgram(trelvin::RunAnalyser); }
