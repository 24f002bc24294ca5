// The failure report: the two lines that tell a failure on standard error.
#pragma once

#include <cstdint>

#include "core/UFailures.h"

namespace trelvin {

// The report, composed in a fixed buffer; text beyond it is cut.
struct TFailureReport {
  char Text[1024];
};

// What the report shows of a failure: its class, the file name of the module that
// holds its address, the address's offset in that module, and its message.
struct TReportFields {
  const char* ClassName;
  const char* ModuleName;
  std::uintptr_t Offset;
  const char* Message;
};
TReportFields FieldsOfReport(const Exception& failure, const void* failureAddress);
TFailureReport LayOutReport(const TReportFields& fields);
// The two are one step: the fields, then their layout.
TFailureReport FormatFailureReport(const Exception& failure, const void* failureAddress);

// Writes out waiting standard output (a failure of that raises instead), then the
// report and one more line end straight to standard error.
void WriteFailureReport(TFailureReport& report);

}  // namespace trelvin
