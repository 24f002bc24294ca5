/*
 * Gathers what a failure shows, lays it out as text in a fixed buffer and writes that to standard
 * error. The fields are bare pointers, Message into the failure object itself, so the failure must
 * live until LayOutReport has copied them.
 */
#include "UFailureReport.h"

#include <cstring>

#include "UConsole.h"
#include "UFixedText.h"
#include "platform/UPlatformFailure.h"

namespace trelvin {

TReportFields FieldsOfReport(const Exception& failure, const void* failureAddress) {
  const platform::TModule module = platform::FindModule(failureAddress);
  // An address 0x401234 in a module loaded at 0x400000 gives offset 0x1234, laid out as 00001234.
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
  // The length test comes first: an empty message has no last character to read, and gets no full
  // stop.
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
  platform::EncodeForErrorStream(report.Text);
  WriteStandardError(report.Text);
  WriteStandardError("\r\n");
}

}  // namespace trelvin
