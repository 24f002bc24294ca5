#include "core/UFailureReport.h"

#include <cstring>

#include "core/platform/UPlatformFailure.h"
#include "core/UConsole.h"
#include "core/UCp1251.h"
#include "core/UFixedText.h"

namespace trelvin {

namespace {

// The rest of the report is Windows-1251, and so is the name where it can be: a
// UTF-8 name whose characters all have a byte there. Any other name stays as the
// system gave it. The report shows at most 260 characters of it.
const char* ModuleNameForReport(const platform::TModule& module) {
  static char converted[261];
  if (module.FileNameIsUtf8 && Cp1251FromUtf8(module.FileName, converted, sizeof converted)) return converted;
  return module.FileName;
}

}  // namespace

TReportFields FieldsOfReport(const Exception& failure, const void* failureAddress) {
  const platform::TModule module = platform::FindModule(failureAddress);
  return {failure.ClassName(), ModuleNameForReport(module),
          reinterpret_cast<std::uintptr_t>(failureAddress) - module.LoadAddress, failure.MessageText()};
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
