// The I/O codes that an EInOutError carries, and their messages.
#pragma once

#include <cstdint>

namespace trelvin {

inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t InvalidFilename = 3;
inline constexpr std::int32_t TooManyOpenFiles = 4;
inline constexpr std::int32_t FileAccessDenied = 5;
inline constexpr std::int32_t ReadBeyondEndOfFile = 100;
inline constexpr std::int32_t DiskFull = 101;
// The console's own codes.
inline constexpr std::int32_t CannotOpenInput = 104;
inline constexpr std::int32_t CannotOpenOutput = 105;
inline constexpr std::int32_t InvalidNumericInput = 106;

struct TIOMessage {
  std::int32_t Code;
  const char* Text;
};

inline constexpr TIOMessage IOMessages[] = {
    {FileNotFound, "File not found"},
    {InvalidFilename, "Invalid filename"},
    {TooManyOpenFiles, "Too many open files"},
    {FileAccessDenied, "File access denied"},
    {ReadBeyondEndOfFile, "Read beyond end of file"},
    {DiskFull, "Disk full"},
    {InvalidNumericInput, "Invalid numeric input"},
};

// The text of a code in IOMessages, or nullptr for a code without a text of its own.
const char* IOMessageOf(std::int32_t code);

}  // namespace trelvin
