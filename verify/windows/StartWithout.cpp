// start_without input|output PROGRAM: starts PROGRAM with that standard handle
// missing (null) and the other two this process's own, and exits with its status.
#include <cstdio>
#include <cstring>
#include <string>

#include "verify/windows/InheritedHandle.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "input") != 0 && std::strcmp(argv[1], "output") != 0)) {
    std::fprintf(stderr, "usage: start_without input|output PROGRAM\n");
    return 2;
  }
  // The check above leaves only two words, so anything but "input" here means "output".
  const bool noInput = std::strcmp(argv[1], "input") == 0;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Without this flag the three handles below are ignored, the null one included.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = noInput ? nullptr : Inherited(STD_INPUT_HANDLE);
  startup.hStdOutput = noInput ? Inherited(STD_OUTPUT_HANDLE) : nullptr;
  startup.hStdError = Inherited(STD_ERROR_HANDLE);
  // The quotes keep a path with spaces in one piece, as the program's name is read from this line.
  std::string commandLine = std::string("\"") + argv[2] + "\"";
  PROCESS_INFORMATION process;
  // TRUE lets the handles marked by Inherited reach the program.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "start_without: cannot start %s (error %lu)\n", argv[2], GetLastError());
    return 2;
  }
  // Before the program ends, its exit code would read as STILL_ACTIVE (259).
  WaitForSingleObject(process.hProcess, INFINITE);
  // Stays 2 if the query fails.
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
