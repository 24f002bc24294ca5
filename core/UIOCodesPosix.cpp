// The I/O codes of POSIX error numbers.
#include <cerrno>

#include "core/UIOCodes.h"

namespace trelvin {
namespace {

struct TSystemCause {
  int Error;
  std::int32_t Code;
};

constexpr TSystemCause SystemCauses[] = {
    {ENOENT, FileNotFound},    {EMFILE, TooManyOpenFiles}, {ENFILE, TooManyOpenFiles}, {EACCES, FileAccessDenied},
    {EPERM, FileAccessDenied}, {ENOSPC, DiskFull},         {EDQUOT, DiskFull},
};

// CannotOpenInput and CannotOpenOutput have no entry in IOMessages, so the lookup alone would miss
// them.
bool HasMeaningOfItsOwn(std::int32_t code) {
  return IOMessageOf(code) != nullptr || code == CannotOpenInput || code == CannotOpenOutput;
}

}  // namespace

std::int32_t IOCodeOfSystemError(int error) {
  for (const TSystemCause& cause : SystemCauses)
    if (cause.Error == error) return cause.Code;
  // An unlisted error number that equals a code with its own meaning is negated, so it cannot take
  // that code's message: 3 becomes -3, not "Invalid filename".
  return HasMeaningOfItsOwn(error) ? -error : error;
}

}  // namespace trelvin
