#include "UCheck.h"
#include "UFailures.h"

int main() { return trelvin::RunProgram(trelvin::RunCheck); }
