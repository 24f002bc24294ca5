// The failure objects: their classes, the I/O failure of a code, and the raising
// of a floating-point fault's failure.
//
// No flow handles a failure: an I/O failure (raised by CheckIO) or a floating-point
// fault (raised by the checked arithmetic) leaves the flow at once and reaches
// RunGuarded (UProgram), which writes one report on standard error and makes the
// status 1.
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

// The EInOutError of a code, with its message from the table of I/O codes.
EInOutError MakeIOFailure(std::int32_t code, const void* address = nullptr);

enum class TFloatFault { InvalidOp, ZeroDivide, Overflow };
// Raises the failure of a floating-point fault: EInvalidOp, EZeroDivide or
// EOverflow. Its FailureAddress is the return address of this call, so that the
// report points at the step that failed.
[[noreturn]] void RaiseFloatFault(TFloatFault fault);

}  // namespace trelvin

// In a raising function, its failure's address: where the call to it returns, in
// its caller. WebAssembly's code has no addresses that a program can read, and
// clang has no __builtin_return_address there: the host, which sees the stack,
// gives the offset in the module of the call by which the raising function was
// called.
#if defined(__wasm__)
#include "core/platform/UPlatformFailure.h"
#define TRELVIN_CALLER_ADDRESS() ::trelvin::platform::CallSiteOfCaller()
#else
#define TRELVIN_CALLER_ADDRESS() __builtin_return_address(0)
#endif
