// The platform layer: the only code of the system that calls the operating system.
//
// The interface follows the Windows services the programs were designed around
// (standard handles, file types, ReadFile and WriteFile, console code pages, the
// floating-point control word, module lookup, the OEM code page and the
// unhandled-exception filter) and uses no type of any one system. Each system has
// its own implementation file, chosen by the build: UPlatformPosix.cpp for Linux
// and UPlatformWindows.cpp for Windows, both on x86-64, whose floating-point unit
// UPlatformX86.cpp sets up for either. The layer knows nothing of the rest of the
// core.
#pragma once

#include <cstdint>

namespace trelvin::platform {

// A file descriptor, or a Windows HANDLE.
using THandle = std::intptr_t;

enum class TStdStream { Input, Output, Error };

// What the kind of an open stream means for buffering: a character device (a
// terminal, /dev/null) is written out at the end of every console statement.
enum class TFileType { Char, DiskOrPipe, Unknown };

// False when the process has no such stream open.
bool GetStdHandle(TStdStream stream, THandle& handle);
TFileType GetFileType(THandle handle);

// One system read of up to size bytes. Returns 0 and the count read (0 at the end
// of input, and for a pipe whose writer has gone), the system's error number of
// the failure (errno, or GetLastError's code on Windows), or ReadInterrupted.
std::int32_t ReadFile(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count);
// A read of a Windows console cut short by Ctrl+C or Ctrl+Break; no system's error
// number is negative. On POSIX the signal ends the process by itself.
inline constexpr std::int32_t ReadInterrupted = -1;
// Ends the process after an interrupted read as the system's own handling of
// Ctrl+C does, with its status and without writing anything more.
[[noreturn]] void EndInterruptedRun();

// One system write of up to size bytes. Returns 0 and the count written, which
// may be fewer than size but never 0, or the system's error number of the failure.
// The console goes on with the rest after a short write.
std::int32_t WriteFile(THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count);

// The console's input and output code pages. False where they cannot be set; on
// POSIX there are none, since whoever starts the program chooses the terminal's
// encoding.
bool SetConsoleCP(unsigned codePage);
bool SetConsoleOutputCP(unsigned codePage);

// Prepares the process for the run's writes: a write to a pipe whose reader has
// gone, or to a file that may grow no further, must come back as a failed write
// that gets reported, not end the process (POSIX ignores SIGPIPE and SIGXFSZ).
void SetUpProcess();

// Clears the floating-point unit's pending flags and register state and installs
// extended precision, rounding to nearest and masked hardware traps: 0x137F on the
// x87, and the default control and status for SSE. Everything is loaded here, from
// nothing: no C runtime's start-up state is relied on (a Windows process starts
// with the x87 at a 53-bit significand, 0x027F).
void ResetFloatingPointUnit();
std::uint16_t FloatingPointControlWord();
std::uint32_t FloatingPointMxcsr();

// The module (executable or shared object) that holds a code address: the file
// name it was started or loaded by, without its directory, and its load address.
struct TModule {
  const char* FileName;
  std::uintptr_t LoadAddress;
};
TModule FindModule(const void* address);

// Conversion of a report to the OEM code page; single-byte text passes unchanged here.
void CharToOem(char* text);

// What kind of failure is offered to the system: its exception code on Windows.
enum class TFailureCode { Software, FloatInvalidOperation, FloatDivideByZero, FloatOverflow };

// Offers a failure that arose at address to the system's unhandled-exception
// filter, and returns when the report is to go on. Windows asks the filter only
// when a debugger is attached (without one, the filter could start a crash dialog
// or a just-in-time debugger and swallow the report); when the debugger takes the
// failure over, the failure is raised again for it and this never returns. POSIX
// has no such filter: the report always goes on.
void OfferToUnhandledExceptionFilter(TFailureCode code, const void* address);

}  // namespace trelvin::platform
