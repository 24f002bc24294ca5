#include "UAnalyser.h"
#include "UConsole.h"
#include "UFailures.h"
#include "UMeasures.h"

int main() {
  trelvin::SetUpFloatingPoint();
  const int status = trelvin::RunGuarded(trelvin::RunAnalyser);
  trelvin::CloseStandardStreams();
  return status;
}
