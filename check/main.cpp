#include "UCheck.h"
#include "UConsole.h"
#include "UFailures.h"
#include "UMeasures.h"

int main() {
  trelvin::SetUpFloatingPoint();
  const int status = trelvin::RunGuarded(trelvin::RunCheck);
  trelvin::CloseStandardStreams();
  return status;
}
