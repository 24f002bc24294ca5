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

// Where failures cannot unwind. The WebAssembly build has no exception handling:
// its C++ runtime's throw (__cxa_throw) is this system's own, and a raised failure
// ends the run where it is raised, as RunGuarded and the program's entry would end
// it: the report (a failure while reporting is raised the same way, and reported
// instead), the end of the run, and the status. The flows own nothing that a
// destructor would release, so nothing is lost by leaving them without unwinding.
#if defined(__wasm__)
#include <cstddef>

namespace trelvin {

[[noreturn]] void EndRunWithFailure(const Exception& failure) {
  const int status = HandleFailure(failure);
  CloseStandardStreams();
  platform::EndProcess(status);
}

}  // namespace trelvin

namespace {

// Room for the failures of a run: the one raised, and one raised while reporting it.
alignas(16) unsigned char FailureArena[512];
std::size_t FailureArenaUsed = 0;

}  // namespace

extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept {
  const std::size_t rounded = (size + 15) / 16 * 16;
  if (rounded > sizeof FailureArena - FailureArenaUsed) __builtin_trap();
  void* failure = FailureArena + FailureArenaUsed;
  FailureArenaUsed += rounded;
  return failure;
}

// Every failure class derives from Exception alone, which is at the start of the
// object thrown.
extern "C" [[noreturn]] void __cxa_throw(void* thrown, void*, void (*)(void*)) {
  trelvin::EndRunWithFailure(*static_cast<const trelvin::Exception*>(thrown));
}
#endif
