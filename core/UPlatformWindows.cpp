// The platform layer on Windows (kernel32 and the OEM conversion of user32).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdint>

#include "UPlatform.h"

// windows.h names the ANSI or the wide function by this macro; ours is a function.
#undef CharToOem

namespace trelvin::platform {
namespace {

// A kernel handle fits in 32 bits (Windows keeps them so for 32-bit processes) and
// comes back whole by sign extension.
THandle HandleValue(HANDLE handle) { return static_cast<THandle>(reinterpret_cast<std::intptr_t>(handle)); }
HANDLE SystemHandle(THandle handle) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle)); }

// A system error code is the I/O code of the report as it is.
std::int32_t LastErrorCode() { return static_cast<std::int32_t>(::GetLastError()); }

// The path of a module, with '/' for the separator: the report takes the module's
// name from after the last '/'. Windows takes either separator in a path.
const char* ModulePath(HMODULE module) {
  static char path[MAX_PATH + 1];
  const DWORD length = ::GetModuleFileNameA(module, path, sizeof path);
  path[length < sizeof path ? length : 0] = '\0';
  for (char* c = path; *c != '\0'; ++c)
    if (*c == '\\') *c = '/';
  return path;
}

}  // namespace

bool GetStdHandle(TStdStream stream, THandle& handle) {
  const DWORD which = stream == TStdStream::Input    ? STD_INPUT_HANDLE
                      : stream == TStdStream::Output ? STD_OUTPUT_HANDLE
                                                     : STD_ERROR_HANDLE;
  const HANDLE system = ::GetStdHandle(which);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return false;
  handle = HandleValue(system);
  return true;
}

TFileType GetFileType(THandle handle) {
  switch (::GetFileType(SystemHandle(handle))) {
    case FILE_TYPE_CHAR: return TFileType::Char;
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE: return TFileType::DiskOrPipe;
    default: return TFileType::Unknown;
  }
}

std::int32_t ReadFile(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count) {
  DWORD n = 0;
  count = 0;
  if (!::ReadFile(SystemHandle(handle), buffer, static_cast<DWORD>(size), &n, nullptr)) {
    // The writer of a pipe has closed it: the end of input.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    return LastErrorCode();
  }
  count = static_cast<std::int32_t>(n);
  return 0;
}

std::int32_t WriteFile(THandle handle, const unsigned char* bytes, std::int32_t size) {
  while (size > 0) {
    DWORD n = 0;
    if (!::WriteFile(SystemHandle(handle), bytes, static_cast<DWORD>(size), &n, nullptr)) return LastErrorCode();
    // A write that takes nothing (a pipe in no-wait mode that is full) would
    // never end: it is a failed write.
    if (n == 0) return ERROR_WRITE_FAULT;
    bytes += n;
    size -= static_cast<std::int32_t>(n);
  }
  return 0;
}

bool SetConsoleCP(unsigned codePage) { return ::SetConsoleCP(codePage) != 0; }
bool SetConsoleOutputCP(unsigned codePage) { return ::SetConsoleOutputCP(codePage) != 0; }

// Windows has no such signal: a write to a pipe without a reader fails by itself.
void IgnoreBrokenPipeSignal() {}

// The x87 control word at process entry is 0x027F (53-bit significand), and the
// C runtime's _controlfp cannot change the precision on x64: the word is loaded
// directly.
void ResetFloatingPointUnit() {
  const std::uint16_t controlWord = 0x137F;  // all masked, 64-bit significand, to nearest
  const std::uint32_t mxcsr = 0x1F80;        // all masked, to nearest, flags clear
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

std::uint16_t FloatingPointControlWord() {
  std::uint16_t controlWord;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

// The allocation base of the committed region that holds the address is the
// module's load address. An address outside any module (none given) stands for
// the executable.
TModule FindModule(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  HMODULE module = nullptr;
  if (::VirtualQuery(address, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT)
    module = static_cast<HMODULE>(region.AllocationBase);
  if (module == nullptr) module = ::GetModuleHandleA(nullptr);
  const char* path = ModulePath(module);
  if (path[0] == '\0') {
    module = ::GetModuleHandleA(nullptr);
    path = ModulePath(module);
  }
  return {path, reinterpret_cast<std::uintptr_t>(module)};
}

void CharToOem(char* text) { ::CharToOemA(text, text); }

// Without a debugger the system's filter would start one (or a dialog): the
// report goes on without asking it.
bool UnhandledExceptionFilterContinues() {
  if (!::IsDebuggerPresent()) return true;
  return true;
}

}  // namespace trelvin::platform
