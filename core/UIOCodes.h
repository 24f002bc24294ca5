// The I/O codes that an EInOutError carries, their messages, and the codes of
// the system's own error numbers.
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

// The I/O code of a failed system read or write, from the system's error number;
// one implementation for each system. On Windows, GetLastError's code as it is.
// On POSIX (errno), causes that IOMessages names get its code; any other error
// number that equals a code with a meaning of its own (EIO is 5, "File access
// denied"; ECONNRESET is 104, the console's "standard input cannot be had") is
// negated, so that its report cannot misstate it; the rest stay as they are.
std::int32_t IOCodeOfSystemError(int error);

}  // namespace trelvin
