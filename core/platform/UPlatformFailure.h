// What the failure report needs of the system: the module that holds a failure's
// address, the report's encoding for standard error, and the offer of a failure to
// the system before it is reported.
#pragma once

#include <cstdint>

namespace trelvin::platform {

// The module (executable or shared object) that holds a code address: the file
// name it was started or loaded by, without its directory, and its load address.
// The name is in the ANSI code page on Windows; POSIX file names are bytes, taken
// to be UTF-8 as the file system shows them.
struct TModule {
  const char* FileName;
  std::uintptr_t LoadAddress;
  bool FileNameIsUtf8;
};
TModule FindModule(const void* address);

// Converts a report in place to the encoding standard error shows: the OEM code
// page on Windows (CharToOemA). Elsewhere single-byte text passes unchanged.
void EncodeForErrorStream(char* text);

// What kind of failure is offered to the system: its exception code on Windows.
enum class TFailureKind { Software, FloatInvalidOperation, FloatDivideByZero, FloatOverflow };

// Offers a failure that arose at address to the system, and returns when the
// report is to go on. Windows asks its unhandled-exception filter only when a
// debugger is attached (without one, the filter could start a crash dialog or a
// just-in-time debugger and swallow the report); when the debugger takes the
// failure over, the failure is raised again for it and this never returns. POSIX
// has no such filter: the report always goes on.
void OfferFailureToSystem(TFailureKind kind, const void* address);

// Where the machine's code has no addresses that a program can read
// (WebAssembly): the offset in the module of the call by which the function that
// calls this was called, as the host's stack shows it.
const void* CallSiteOfCaller();

// Ends the process at once with status, for a run whose failure cannot unwind
// (a build without exceptions): nothing more of the program runs.
[[noreturn]] void EndProcess(int status);

}  // namespace trelvin::platform
