// debug_events PROGRAM [ARGUMENT]: runs PROGRAM under this process as its debugger,
// with this process's standard input and error and its standard output thrown
// away, and prints the exceptions the debugger is told of, one a line: "first
// CODE" or "last CODE" (first or second chance, the code in eight hexadecimal
// digits), then "exit CODE" with the program's exit status. The breakpoint that
// starts every debugged process is left out. Nothing is handled: every exception
// goes on to the program, and a second chance ends it.
#include <cstdio>
#include <string>

#include "verify/windows/InheritedHandle.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: debug_events PROGRAM [ARGUMENT]\n");
    return 2;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE discarded =
      CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inherited(STD_INPUT_HANDLE);
  startup.hStdOutput = discarded;
  startup.hStdError = Inherited(STD_ERROR_HANDLE);
  std::string commandLine = std::string("\"") + argv[1] + "\"";
  if (argc == 3) commandLine += std::string(" ") + argv[2];
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "debug_events: cannot start %s (error %lu)\n", argv[1], GetLastError());
    return 2;
  }
  bool startBreakpoint = true;
  for (;;) {
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, INFINITE)) {
      std::fprintf(stderr, "debug_events: no debug event (error %lu)\n", GetLastError());
      return 2;
    }
    DWORD how = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile != nullptr) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile != nullptr) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const DWORD code = event.u.Exception.ExceptionRecord.ExceptionCode;
        if (startBreakpoint && code == EXCEPTION_BREAKPOINT) {
          startBreakpoint = false;
          break;
        }
        std::printf("%s %08lX\n", event.u.Exception.dwFirstChance ? "first" : "last", code);
        how = DBG_EXCEPTION_NOT_HANDLED;
        break;
      }
      case EXIT_PROCESS_DEBUG_EVENT:
        std::printf("exit %08lX\n", event.u.ExitProcess.dwExitCode);
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
        return 0;
      default: break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, how);
  }
}
