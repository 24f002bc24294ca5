// The standard streams as the system gives them: their handles, the kind of
// device behind one, and reads and writes of some bytes at a time. The console
// (UConsole) builds its buffered streams on these and writes all of its bytes
// through WriteSome.
//
// The platform layer is the only code of the system that calls the operating
// system or loads the floating-point unit. Its interface is in these headers, by
// job (UPlatformStreams, UPlatformConsole, UPlatformFailure, UPlatformFloatingPoint),
// and uses no type of any one system; each system has one implementation file,
// chosen by the build: UPlatformLinux.cpp (Linux), UPlatformWasi.cpp (WASI, the
// web build) or UPlatformWindows.cpp (whose decisions that call nothing are in
// UPlatformWindows.h, for its tests), and for the floating-point unit
// UPlatformX86.cpp (x86, 64-bit or 32-bit, under Linux or Windows) or
// UPlatformFenv.cpp (elsewhere). The layer includes nothing of the rest of the
// core.
#pragma once

#include <cstdint>

namespace trelvin::platform {

// A file descriptor, or a Windows HANDLE.
using THandle = std::intptr_t;

enum class TStdStream { Input, Output, Error };

// What the kind of an open stream means for buffering: a character device (a
// terminal, a console, /dev/null) is written out at the end of every console
// statement.
enum class TFileType { Char, DiskOrPipe, Unknown };

// The handle of a standard stream; false when the process has no such stream open.
bool StdHandle(TStdStream stream, THandle& handle);
TFileType FileTypeOf(THandle handle);

// One system read of up to size bytes. Returns 0 and the count read (0 at the end
// of input, and for a pipe whose writer has gone), the system's error number of
// the failure (errno, or GetLastError's code on Windows), or ReadInterrupted.
std::int32_t ReadSome(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count);
// A read of a Windows console cut short by Ctrl+C or Ctrl+Break; no system's error
// number is negative. On POSIX the signal ends the process by itself.
inline constexpr std::int32_t ReadInterrupted = -1;
// Ends the process after an interrupted read as the system's own handling of
// Ctrl+C does, with its status and without writing anything more.
[[noreturn]] void EndInterruptedRun();

// One system write of up to size bytes. Returns 0 and the count written, which
// may be fewer than size but never 0, or the system's error number of the failure.
std::int32_t WriteSome(THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count);

// What the error number of a failed read or write means to the I/O codes
// (UIOCodes, USystemErrors). Windows's error codes are those codes themselves
// (ERROR_FILE_NOT_FOUND is 2, ERROR_ACCESS_DENIED 5): each is ItsOwnCode. POSIX's
// error numbers count otherwise: one that names a cause with a code of its own
// is that cause, any other is Other.
enum class TErrorCause { ItsOwnCode, Other, FileNotFound, TooManyOpenFiles, AccessDenied, DiskFull };
TErrorCause CauseOfError(std::int32_t error);

}  // namespace trelvin::platform
