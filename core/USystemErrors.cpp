/*
 * Turns a system error number into an I/O code: the platform's cause decides first, and only a
 * number without one is tested for a clash.
 */
#include "core/USystemErrors.h"

#include "core/platform/UPlatformStreams.h"
#include "core/UIOCodes.h"

namespace trelvin {
namespace {

bool HasMeaningOfItsOwn(std::int32_t code) {
  return IOMessageOf(code) != nullptr || code == CannotOpenInput || code == CannotOpenOutput;
}

}  // namespace

std::int32_t IOCodeOfSystemError(int error) {
  switch (platform::CauseOfError(error)) {
    // Returns ahead of the clash test, which would negate a code that has a message.
    case platform::TErrorCause::ItsOwnCode: return error;
    case platform::TErrorCause::FileNotFound: return FileNotFound;
    case platform::TErrorCause::TooManyOpenFiles: return TooManyOpenFiles;
    case platform::TErrorCause::AccessDenied: return FileAccessDenied;
    case platform::TErrorCause::DiskFull: return DiskFull;
    case platform::TErrorCause::Other: break;
  }
  // EIO has no entry in the Linux cause table, so 5 becomes -5 here.
  return HasMeaningOfItsOwn(error) ? -error : error;
}

}  // namespace trelvin
