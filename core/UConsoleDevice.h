// The device under the console streams, which tests and fuzzers replace.
#pragma once

#include <cstdint>

#include "core/platform/UPlatformConsole.h"
#include "core/platform/UPlatformStreams.h"

namespace trelvin {

// The system services under the console streams. Tests and fuzzers put their own
// in place to feed the dialogue and read what it writes, under the same rules of
// buffering and flushing. Each member does what the platform layer's function of
// its name does: reads and writes return the system's error numbers, a read may
// come back interrupted, a write may take only part of the bytes.
struct TConsoleDevice {
  bool (*StdHandle)(platform::TStdStream stream, platform::THandle& handle);
  platform::TFileType (*FileTypeOf)(platform::THandle handle);
  std::int32_t (*ReadSome)(platform::THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count);
  // Must not return.
  void (*EndInterruptedRun)();
  std::int32_t (*WriteSome)(platform::THandle handle, const unsigned char* bytes, std::int32_t size,
                            std::int32_t& count);
  void (*WaitForEnterAtLoneConsole)();
};
inline constexpr TConsoleDevice SystemConsoleDevice = {platform::StdHandle, platform::FileTypeOf,
                                                       platform::ReadSome,  platform::EndInterruptedRun,
                                                       platform::WriteSome, platform::WaitForEnterAtLoneConsole};

// Puts a device in place and returns both streams and PendingIOError to their
// state at the start of a run.
void ResetConsole(const TConsoleDevice& device = SystemConsoleDevice);

}  // namespace trelvin
