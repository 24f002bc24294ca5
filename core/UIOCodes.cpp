#include "UIOCodes.h"

#include <cerrno>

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

bool HasMeaningOfItsOwn(std::int32_t code) {
  return IOMessageOf(code) != nullptr || code == CannotOpenInput || code == CannotOpenOutput;
}

}  // namespace

const char* IOMessageOf(std::int32_t code) {
  for (const TIOMessage& message : IOMessages)
    if (message.Code == code) return message.Text;
  return nullptr;
}

std::int32_t IOCodeOfSystemError(int error) {
  for (const TSystemCause& cause : SystemCauses)
    if (cause.Error == error) return cause.Code;
  return HasMeaningOfItsOwn(error) ? -error : error;
}

}  // namespace trelvin
