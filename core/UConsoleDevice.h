// The device under the console streams, which tests and fuzzers replace.
#pragma once

#include <cstdint>

#include "UPlatform.h"

namespace trelvin {

// The system services under the console streams. Tests and fuzzers put their own
// in place to feed the dialogue and read what it writes, under the same rules of
// buffering and flushing. Reads and writes return the system's error numbers, as
// the platform layer does.
struct TConsoleDevice {
  bool (*GetStdHandle)(platform::TStdStream stream, platform::THandle& handle);
  platform::TFileType (*GetFileType)(platform::THandle handle);
  std::int32_t (*ReadFile)(platform::THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count);
  std::int32_t (*WriteFile)(platform::THandle handle, const unsigned char* bytes, std::int32_t size);
};
inline constexpr TConsoleDevice SystemConsoleDevice = {platform::GetStdHandle, platform::GetFileType,
                                                       platform::ReadFile, platform::WriteFile};

// Puts a device in place and returns both streams and PendingIOError to their
// state at the start of a run.
void ResetConsole(const TConsoleDevice& device = SystemConsoleDevice);

}  // namespace trelvin
