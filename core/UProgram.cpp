#include "core/UProgram.h"

#include "core/platform/UPlatformFailure.h"
#include "core/UConsole.h"
#include "core/UFailureReport.h"
#include "core/UFailures.h"
#include "core/UFloatingPoint.h"

namespace trelvin {
namespace {

// The kind of failure the system's filter is told of.
platform::TFailureKind FailureKindOf(const Exception& failure) {
  if (dynamic_cast<const EInvalidOp*>(&failure) != nullptr) return platform::TFailureKind::FloatInvalidOperation;
  if (dynamic_cast<const EZeroDivide*>(&failure) != nullptr) return platform::TFailureKind::FloatDivideByZero;
  if (dynamic_cast<const EOverflow*>(&failure) != nullptr) return platform::TFailureKind::FloatOverflow;
  return platform::TFailureKind::Software;
}

// Steps that follow a failure: offer it to the system's filter, restore the
// floating-point unit, report, then keep a console that would close with the
// program open until the report is read. A failure while reporting is handled the
// same way and reported instead of the one before it.
int HandleFailure(const Exception& failure) {
  platform::OfferFailureToSystem(FailureKindOf(failure), failure.FailureAddress);
  SetUpFloatingPoint();
  // A code still pending belongs to the statement the failure cut short (a
  // malformed X before an overflowing Y): the failure that left it is reported.
  DropPendingIOError();
  try {
    TFailureReport report = FormatFailureReport(failure, failure.FailureAddress);
    WriteFailureReport(report);
  } catch (const Exception& next) {
    return HandleFailure(next);
  }
  WaitAfterFailureReport();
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
