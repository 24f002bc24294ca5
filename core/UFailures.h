// The failure objects, the guard around a program's flow, and the failure report.
//
// No flow handles a failure: an I/O failure (raised by CheckIO) or a floating-point
// fault (raised by the checked arithmetic) leaves the flow at once and reaches
// RunGuarded, which writes one report on standard error and makes the status 1.
#pragma once

#include <cstdint>

namespace trelvin {

class Exception {
 public:
  virtual ~Exception() = default;
  virtual const char* ClassName() const = 0;
  const char* MessageText() const { return Message; }
  // Where the failure arose: the code address at which the failing step returns.
  const void* FailureAddress = nullptr;

 protected:
  Exception(const char* message, const void* address);
  char Message[40];  // fits every message of the system
};

class EInOutError final : public Exception {
 public:
  EInOutError(std::int32_t code, const char* message, const void* address)
      : Exception(message, address), IOCode(code) {}
  const char* ClassName() const override { return "EInOutError"; }
  std::int32_t IOCode;
};

class EMathError : public Exception {
 protected:
  using Exception::Exception;
};

class EInvalidOp final : public EMathError {
 public:
  explicit EInvalidOp(const void* address) : EMathError("Invalid floating point operation", address) {}
  const char* ClassName() const override { return "EInvalidOp"; }
};

class EZeroDivide final : public EMathError {
 public:
  explicit EZeroDivide(const void* address) : EMathError("Floating point division by zero", address) {}
  const char* ClassName() const override { return "EZeroDivide"; }
};

class EOverflow final : public EMathError {
 public:
  explicit EOverflow(const void* address) : EMathError("Floating point overflow", address) {}
  const char* ClassName() const override { return "EOverflow"; }
};

EInOutError MakeIOFailure(std::int32_t code, const void* address = nullptr);
enum class TFloatFault { InvalidOp, ZeroDivide, Overflow };
// Raises the failure of a floating-point fault: EInvalidOp, EZeroDivide or
// EOverflow. Its FailureAddress is the return address of this call, so that the
// report points at the step that failed.
[[noreturn]] void RaiseFloatFault(TFloatFault fault);

// Runs a program's flow; 0 when it returns, 1 after the report of a failure.
int RunGuarded(void (*run)());

// A program's entry: the floating-point set-up, the flow under the guard, then
// the end of the run. Output still waiting is written out under the guard too, so
// that output lost at the very end is reported and not passed off as success.
// Returns the exit status.
int RunProgram(void (*flow)());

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
