#include "UProgram.h"

#include "UConsole.h"
#include "UFailureReport.h"
#include "UFailures.h"
#include "UMeasures.h"
#include "UPlatform.h"

namespace trelvin {
namespace {

// The kind of failure the system's filter is told of.
platform::TFailureCode FailureCodeOf(const Exception& failure) {
  if (dynamic_cast<const EInvalidOp*>(&failure) != nullptr) return platform::TFailureCode::FloatInvalidOperation;
  if (dynamic_cast<const EZeroDivide*>(&failure) != nullptr) return platform::TFailureCode::FloatDivideByZero;
  if (dynamic_cast<const EOverflow*>(&failure) != nullptr) return platform::TFailureCode::FloatOverflow;
  return platform::TFailureCode::Software;
}

// Steps that follow a failure: offer it to the system's filter, restore the
// floating-point unit, report. A failure while reporting is handled the same way
// and reported instead of the one before it.
int HandleFailure(const Exception& failure) {
  platform::OfferToUnhandledExceptionFilter(FailureCodeOf(failure), failure.FailureAddress);
  SetUpFloatingPoint();
  // A code still pending belongs to the statement the failure cut short (a
  // malformed X before an overflowing Y): the failure that left it is reported.
  PendingIOError = 0;
  try {
    TFailureReport report = FormatFailureReport(failure, failure.FailureAddress);
    WriteFailureReport(report);
  } catch (const Exception& next) {
    return HandleFailure(next);
  }
  return 1;
}

// The last write-out of a run that reached its end, checked like a statement.
void WriteOutRemainingOutput() {
  FlushOutput();
  CheckIO();
}

}  // namespace

int RunProgram(void (*flow)()) {
  SetUpFloatingPoint();
  int status = RunGuarded(flow);
  if (status == 0) status = RunGuarded(WriteOutRemainingOutput);
  CloseStandardStreams();
  return status;
}

int RunGuarded(void (*run)()) {
  try {
    run();
    return 0;
  } catch (const Exception& failure) {
    return HandleFailure(failure);
  }
}

}  // namespace trelvin
