#include "UFailures.h"

#include <cstring>

#include "UConsole.h"
#include "UFixedText.h"
#include "UIOCodes.h"
#include "UMeasures.h"
#include "UPlatform.h"

namespace trelvin {

Exception::Exception(const char* message, const void* address) : FailureAddress(address) {
  TFixedText text = StartText(Message, sizeof Message);
  AppendText(text, message);
}

EInOutError MakeIOFailure(std::int32_t code, const void* address) {
  char message[32];
  const char* text = IOMessageOf(code);
  if (text == nullptr) {
    TFixedText composed = StartText(message, sizeof message);
    AppendText(composed, "I/O error ");
    AppendDecimal(composed, code);
    text = message;
  }
  return EInOutError(code, text, address);
}

[[gnu::noinline]] void RaiseFloatFault(TFloatFault fault) {
  const void* address = __builtin_return_address(0);
  switch (fault) {
    case TFloatFault::InvalidOp: throw EInvalidOp(address);
    case TFloatFault::ZeroDivide: throw EZeroDivide(address);
    case TFloatFault::Overflow: break;
  }
  throw EOverflow(address);
}

TReportFields FieldsOfReport(const Exception& failure, const void* failureAddress) {
  const platform::TModule module = platform::FindModule(failureAddress);
  return {failure.ClassName(), module.FileName, reinterpret_cast<std::uintptr_t>(failureAddress) - module.LoadAddress,
          failure.MessageText()};
}

// "Exception %s in module %.260s at %08X.\r\n%s%s\r\n", the last %s a full stop
// when the message lacks one.
TFailureReport LayOutReport(const TReportFields& fields) {
  TFailureReport report;
  TFixedText text = StartText(report.Text, sizeof report.Text);
  AppendText(text, "Exception ");
  AppendText(text, fields.ClassName);
  AppendText(text, " in module ");
  AppendText(text, fields.ModuleName, 260);
  AppendText(text, " at ");
  AppendHex(text, fields.Offset, 8);
  AppendText(text, ".\r\n");
  AppendText(text, fields.Message);
  const std::size_t length = std::strlen(fields.Message);
  if (length > 0 && fields.Message[length - 1] != '.') AppendText(text, ".");
  AppendText(text, "\r\n");
  return report;
}

TFailureReport FormatFailureReport(const Exception& failure, const void* failureAddress) {
  return LayOutReport(FieldsOfReport(failure, failureAddress));
}

void WriteFailureReport(TFailureReport& report) {
  FlushOutput();
  CheckIO();
  platform::CharToOem(report.Text);
  WriteStandardError(report.Text);
  WriteStandardError("\r\n");
}

namespace {

// Steps that follow a failure: offer it to the system's filter, restore the
// floating-point unit, report. A failure while reporting is handled the same way
// and reported instead of the one before it.
int HandleFailure(const Exception& failure) {
  if (!platform::UnhandledExceptionFilterContinues()) throw;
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
