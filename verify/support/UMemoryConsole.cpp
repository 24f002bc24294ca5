/*
 * Replaces the system's console calls with functions that work on one TMemoryConsole. Installing a
 * console points the shared Active at it and hands the functions to ResetConsole; reads and writes
 * then take their settings from Active and record there what happened. A run installs its console
 * first and then starts the program's flow.
 */
#include "verify/support/UMemoryConsole.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/UProgram.h"

namespace trelvin::verify {
namespace {

// Not owned: the console must outlive its use here. The functions below follow the pointer without
// a null check, so UseMemoryConsole has to come first.
TMemoryConsole* Active = nullptr;

constexpr platform::THandle InputHandle = 0, OutputHandle = 1, ErrorHandle = 2;

bool StdHandle(platform::TStdStream stream, platform::THandle& handle) {
  switch (stream) {
    case platform::TStdStream::Input: handle = InputHandle; return Active->InputOpen;
    case platform::TStdStream::Output: handle = OutputHandle; return Active->OutputOpen;
    case platform::TStdStream::Error: handle = ErrorHandle; return Active->ErrorOpen;
  }
  return false;
}

platform::TFileType FileTypeOf(platform::THandle) { return Active->OutputType; }

std::int32_t ReadSome(platform::THandle, unsigned char* buffer, std::int32_t size, std::int32_t& count) {
  ++Active->Reads;
  Active->ReadSizes.push_back(size);
  count = 0;
  if (Active->Reads == Active->InterruptedRead) return platform::ReadInterrupted;
  if (Active->ReadError != 0) return Active->ReadError;
  // Once the input is used up n is 0, and the read succeeds with a count of 0.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), Active->Input.size() - Active->InputPos);
  std::memcpy(buffer, Active->Input.data() + Active->InputPos, n);
  Active->InputPos += n;
  count = static_cast<std::int32_t>(n);
  return 0;
}

[[noreturn]] void EndInterruptedRun() { throw TInterruptedRunEnd{}; }

std::int32_t WriteSome(platform::THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count) {
  count = 0;
  if (handle != ErrorHandle) {
    if (Active->WriteError != 0) return Active->WriteError;
    // Fetching the code also clears it, so just one write fails. A failed write leaves Writes as
    // it was and so uses up no entry of WriteSizes.
    if (const std::int32_t code = std::exchange(Active->NextWriteError, 0); code != 0) return code;
  }
  count = size;
  // With sizes 3 and 1, a first write of 5 bytes takes 3, and a second one of the remaining 2
  // takes 1.
  if (const std::vector<std::int32_t>& sizes = Active->WriteSizes; !sizes.empty())
    count = std::min(size, sizes[Active->Writes % sizes.size()]);
  ++Active->Writes;
  const std::string_view written(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
  if (handle == ErrorHandle) {
    Active->Error += written;
  } else {
    Active->Output += written;
    Active->OutputWrites.emplace_back(written);
  }
  return 0;
}

void WaitForEnterAtLoneConsole() {
  ++Active->LoneConsoleWaits;
  Active->ErrorAtWait = Active->Error;
}

}  // namespace

void UseMemoryConsole(TMemoryConsole& console) {
  Active = &console;
  ResetConsole({StdHandle, FileTypeOf, ReadSome, EndInterruptedRun, WriteSome, WaitForEnterAtLoneConsole});
}

int RunInMemory(TMemoryConsole& console, void (*flow)()) {
  UseMemoryConsole(console);
  return RunProgram(flow);
}

}  // namespace trelvin::verify
