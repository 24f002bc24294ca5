#include "UAnalyser.h"
#include "UFailures.h"

int main() { return trelvin::RunProgram(trelvin::RunAnalyser); }
