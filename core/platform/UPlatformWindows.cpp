// The platform layer on Windows: kernel32, and user32 for the OEM conversion.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include "core/platform/UPlatformWindows.h"

#include <windows.h>

#include <cstring>

#include "core/platform/UPlatformConsole.h"
#include "core/platform/UPlatformFailure.h"
#include "core/platform/UPlatformStreams.h"

namespace trelvin::platform {
namespace {

// A HANDLE is pointer-sized, as THandle is.
THandle HandleValue(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }
HANDLE SystemHandle(THandle handle) { return reinterpret_cast<HANDLE>(handle); }

std::int32_t LastErrorCode() { return static_cast<std::int32_t>(::GetLastError()); }

// An exception code of the application's own (bit 29, the customer bit, set) for
// a failure that no processor trap raised.
constexpr DWORD SoftwareFailureCode = 0xE0000001;

DWORD ExceptionCodeOf(TFailureKind kind) {
  switch (kind) {
    case TFailureKind::FloatInvalidOperation: return STATUS_FLOAT_INVALID_OPERATION;
    case TFailureKind::FloatDivideByZero: return STATUS_FLOAT_DIVIDE_BY_ZERO;
    case TFailureKind::FloatOverflow: return STATUS_FLOAT_OVERFLOW;
    case TFailureKind::Software: break;
  }
  return SoftwareFailureCode;
}

// The file name of a module's full path: the part after its last backslash. A
// path may be longer than MAX_PATH; the buffer takes the longest one Windows has.
const char* ModuleFileName(HMODULE module) {
  static char path[32768];
  const DWORD length = ::GetModuleFileNameA(module, path, sizeof path);
  path[length < sizeof path ? length : 0] = '\0';
  const char* backslash = std::strrchr(path, '\\');
  return backslash != nullptr ? backslash + 1 : path;
}

// A console's own input: the console reads it line by line, with its editing and
// echo, and tells Ctrl+C apart from the end of input only to ReadConsole.
bool IsConsoleInput(HANDLE handle) {
  DWORD mode;
  return ::GetFileType(handle) == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool StdHandle(TStdStream stream, THandle& handle) {
  const DWORD which = stream == TStdStream::Input    ? STD_INPUT_HANDLE
                      : stream == TStdStream::Output ? STD_OUTPUT_HANDLE
                                                     : STD_ERROR_HANDLE;
  const HANDLE system = ::GetStdHandle(which);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return false;
  handle = HandleValue(system);
  return true;
}

TFileType FileTypeOf(THandle handle) {
  switch (::GetFileType(SystemHandle(handle))) {
    case FILE_TYPE_CHAR: return TFileType::Char;
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE: return TFileType::DiskOrPipe;
    default: return TFileType::Unknown;
  }
}

std::int32_t ReadSome(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count) {
  const HANDLE system = SystemHandle(handle);
  DWORD n = 0;
  count = 0;
  if (IsConsoleInput(system)) {
    // ReadFile at a console gives Ctrl+C or Ctrl+Break as a read of 0 bytes, as if
    // the input had ended. ReadConsoleA fails instead, or gives nothing, with
    // ERROR_OPERATION_ABORTED; it hands Ctrl+Z over as the byte 26 it is.
    ::SetLastError(ERROR_SUCCESS);
    const BOOL read = ::ReadConsoleA(system, buffer, static_cast<DWORD>(size), &n, nullptr);
    return ConsoleReadOutcome(read != 0, n, ::GetLastError(), count);
  }
  if (!::ReadFile(system, buffer, static_cast<DWORD>(size), &n, nullptr)) {
    // The writer of a pipe has closed it: the end of input.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    return LastErrorCode();
  }
  count = static_cast<std::int32_t>(n);
  return 0;
}

// The console runs the handlers of Ctrl+C and Ctrl+Break on a thread of its own,
// and the system's default handler ends the process with STATUS_CONTROL_C_EXIT;
// the interrupted read may come back before it does, so this waits for it. Where
// no handler ends the process (a parent made it ignore Ctrl+C), it ends itself
// after the wait, with the same status: either way nothing more is written.
void EndInterruptedRun() {
  constexpr DWORD HandlerWait = 500;  // milliseconds; the handler takes far less
  ::Sleep(HandlerWait);
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

std::int32_t ConsoleReadOutcome(bool read, std::uint32_t bytesRead, std::uint32_t lastError, std::int32_t& count) {
  count = 0;
  if ((!read || bytesRead == 0) && lastError == ERROR_OPERATION_ABORTED) return ReadInterrupted;
  if (!read) return static_cast<std::int32_t>(lastError);
  count = static_cast<std::int32_t>(bytesRead);
  return 0;
}

std::int32_t WriteSome(THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count) {
  DWORD n = 0;
  count = 0;
  if (!::WriteFile(SystemHandle(handle), bytes, static_cast<DWORD>(size), &n, nullptr)) return LastErrorCode();
  // A write that takes nothing (a full pipe in no-wait mode) would never end: it
  // is a failed write.
  if (n == 0 && size > 0) return ERROR_WRITE_FAULT;
  count = static_cast<std::int32_t>(n);
  return 0;
}

// The I/O codes are Windows's own error codes.
TErrorCause CauseOfError(std::int32_t) { return TErrorCause::ItsOwnCode; }

// The results are not looked at. A write to a pipe without a reader, or to a full
// disk, fails by itself here.
void PrepareConsole(unsigned codePage) {
  ::SetConsoleCP(codePage);
  ::SetConsoleOutputCP(codePage);
}

bool WaitsAtLoneConsole(std::uint32_t consoleProcesses, bool inputIsConsole) {
  return consoleProcesses == 1 && inputIsConsole;
}

// Reads the console itself, past the console stream's buffer: only an Enter
// pressed after the report ends the wait, and keys typed ahead are dropped first.
// Enter gives CR LF, or CR alone where line input is off; Ctrl+C ends the wait,
// as the read fails, and the process with it.
void WaitForEnterAtLoneConsole() {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD processes[2];  // enough: the count comes back whatever the list's length
  if (!WaitsAtLoneConsole(::GetConsoleProcessList(processes, 2), IsConsoleInput(input))) return;
  ::FlushConsoleInputBuffer(input);
  char keys[128];
  DWORD n = 0;
  while (::ReadConsoleA(input, keys, sizeof keys, &n, nullptr) && n > 0)
    if (std::memchr(keys, '\n', n) != nullptr || std::memchr(keys, '\r', n) != nullptr) return;
}

// The allocation base of the committed region that holds the address is the load
// address of its module. An address in no module stands for the executable.
TModule FindModule(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  HMODULE module = nullptr;
  if (::VirtualQuery(address, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT)
    module = static_cast<HMODULE>(region.AllocationBase);
  if (module == nullptr) module = ::GetModuleHandleA(nullptr);
  return {ModuleFileName(module), reinterpret_cast<std::uintptr_t>(module), false};
}

void EncodeForErrorStream(char* text) { ::CharToOemA(text, text); }

void OfferFailureToSystem(TFailureKind kind, const void* address) {
  if (!::IsDebuggerPresent()) return;
  EXCEPTION_RECORD record{};
  record.ExceptionCode = ExceptionCodeOf(kind);
  record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = const_cast<void*>(address);
  CONTEXT context{};
  ::RtlCaptureContext(&context);
#if defined(_WIN64)
  context.Rip = reinterpret_cast<DWORD64>(address);
#else
  context.Eip = reinterpret_cast<DWORD>(address);
#endif
  EXCEPTION_POINTERS failure{&record, &context};
  if (::UnhandledExceptionFilter(&failure) != EXCEPTION_CONTINUE_SEARCH) return;
  // The debugger takes the failure over: it is raised for it, and the process
  // ends as the debugger or the system decide.
  ::RaiseException(record.ExceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ::ExitProcess(1);
}

}  // namespace trelvin::platform
