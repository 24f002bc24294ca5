// A console device in memory: standard input from a byte string, standard output
// and standard error into strings, with the kind of each stream and failures of
// reads and writes chosen by the test. The console streams above it keep their
// own rules of buffering and flushing, and every system call is recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/UConsole.h"
#include "core/UConsoleDevice.h"

namespace trelvin::verify {

struct TMemoryConsole {
  std::string Input;
  std::size_t InputPos = 0;
  bool InputOpen = true;
  std::int32_t ReadError = 0;       // when not 0, every read fails with this error number
  std::size_t InterruptedRead = 0;  // when not 0, the system read of this number (from 1) is cut short by Ctrl+C

  bool OutputOpen = true;
  platform::TFileType OutputType = platform::TFileType::DiskOrPipe;
  std::int32_t WriteError = 0;      // when not 0, every write to standard output fails with this error number
  std::int32_t NextWriteError = 0;  // when not 0, the next write to standard output fails with it, once
  std::string Output;
  std::vector<std::string> OutputWrites;  // one entry per system write
  // When not empty, each write, to standard output or standard error, takes at
  // most the next of these counts of bytes, round and round.
  std::vector<std::int32_t> WriteSizes;
  std::size_t Writes = 0;
  std::size_t Reads = 0;
  std::vector<std::int32_t> ReadSizes;  // the size each read asked for

  bool ErrorOpen = true;
  std::string Error;

  std::size_t LoneConsoleWaits = 0;  // calls of the wait after a failure's report
  std::string ErrorAtWait;           // standard error at the last of them
};

// What ends a run in memory where the system would end the process after a read
// cut short by Ctrl+C: thrown past the guard, which catches failures only.
struct TInterruptedRunEnd {};

// Installs console as the device of the console streams until the next call.
void UseMemoryConsole(TMemoryConsole& console);

// Runs a program's flow in process as its entry would: floating-point set-up,
// the guard, closing the streams. Returns the exit status.
int RunInMemory(TMemoryConsole& console, void (*flow)());

}  // namespace trelvin::verify
