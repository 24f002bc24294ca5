// The I/O code of a failed system read or write, from the system's error number.
#pragma once

#include <cstdint>

namespace trelvin {

// The code, from the error number and its cause as the platform layer tells it
// (platform::CauseOfError). On Windows, GetLastError's code as it is. On POSIX
// (errno), causes that IOMessages names get its code; any other error number
// that equals a code with a meaning of its own (EIO is 5, "File access denied";
// ECONNRESET is 104, the console's "standard input cannot be had") is negated,
// so that its report cannot misstate it; the rest stay as they are.
std::int32_t IOCodeOfSystemError(int error);

}  // namespace trelvin
