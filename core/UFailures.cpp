/*
 * Builds the failure objects, each holding its own copy of its message, and turns floating-point
 * faults into their exception classes.
 */
#include "core/UFailures.h"

#include "core/UFixedText.h"
#include "core/UIOCodes.h"

namespace trelvin {

Exception::Exception(const char* message, const void* address) : FailureAddress(address) {
  TFixedText text = StartText(Message, sizeof Message);
  AppendText(text, message);
}

EInOutError MakeIOFailure(std::int32_t code, const void* address) {
  // May be local, since the Exception constructor copies the text into the object before this
  // returns.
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

// Inlined, it would take the return address of the function around the failing step instead.
[[gnu::noinline]] void RaiseFloatFault(TFloatFault fault) {
  const void* address = TRELVIN_CALLER_ADDRESS();
  switch (fault) {
    case TFloatFault::InvalidOp: throw EInvalidOp(address);
    case TFloatFault::ZeroDivide: throw EZeroDivide(address);
    case TFloatFault::Overflow: break;
  }
  // Outside the switch, so that no value of fault lets this noreturn function return.
  throw EOverflow(address);
}

}  // namespace trelvin
