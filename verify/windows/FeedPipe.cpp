// feed_pipe PROGRAM: starts PROGRAM with its standard input and output pipes made
// by CreatePipe, as cmd's | makes them, whose reader finds ERROR_BROKEN_PIPE at the
// end. Writes this process's own standard input into the one and closes it, copies
// the other to this process's standard output, and exits with PROGRAM's status.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// All of a handle's bytes, up to its end: 0 bytes read, or a broken pipe.
std::string ReadAll(HANDLE handle) {
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

bool WriteAll(HANDLE handle, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr) || n == 0)
      return false;
    done += n;
  }
  return true;
}

struct TFeed {
  HANDLE Pipe;
  std::string Bytes;
};

// Writes the input, then closes the pipe: the program's next read past it is the
// end of a Win32 pipe.
DWORD WINAPI Feed(void* argument) {
  auto* feed = static_cast<TFeed*>(argument);
  WriteAll(feed->Pipe, feed->Bytes);
  CloseHandle(feed->Pipe);
  return 0;
}

// A pipe whose one end the program inherits.
bool MakePipe(HANDLE& read, HANDLE& write, bool programReads) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &inherited, 0)) return false;
  return SetHandleInformation(programReads ? write : read, HANDLE_FLAG_INHERIT, 0) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: feed_pipe PROGRAM\n");
    return 2;
  }
  TFeed feed{nullptr, ReadAll(GetStdHandle(STD_INPUT_HANDLE))};
  HANDLE inputRead, outputRead, outputWrite;
  if (!MakePipe(inputRead, feed.Pipe, true) || !MakePipe(outputRead, outputWrite, false)) {
    std::fprintf(stderr, "feed_pipe: cannot make the pipes (error %lu)\n", GetLastError());
    return 2;
  }
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  SetHandleInformation(error, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = outputWrite;
  startup.hStdError = error;
  std::string commandLine = std::string("\"") + argv[1] + "\"";
  PROCESS_INFORMATION process;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "feed_pipe: cannot start %s (error %lu)\n", argv[1], GetLastError());
    return 2;
  }
  // Only the program holds these ends now, so that each pipe ends with it.
  CloseHandle(inputRead);
  CloseHandle(outputWrite);
  const HANDLE feeder = CreateThread(nullptr, 0, Feed, &feed, 0, nullptr);
  const std::string output = ReadAll(outputRead);
  WaitForSingleObject(process.hProcess, INFINITE);
  WaitForSingleObject(feeder, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  if (!WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), output)) return 2;
  return static_cast<int>(status);
}
