/*
 * Hands RunAnalyser to RunProgram, whose result becomes the exit status.
 */
#include "core/UProgram.h"
#include "analyser/UAnalyser.h"

int main() { return trelvin::RunProgram(trelvin::RunAnalyser); }
