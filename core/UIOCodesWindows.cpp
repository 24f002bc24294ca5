// The I/O codes of Windows error codes: the same numbers, as the codes of the
// message table are Windows's own (ERROR_FILE_NOT_FOUND is 2, ERROR_ACCESS_DENIED 5).
#include "core/UIOCodes.h"

namespace trelvin {

std::int32_t IOCodeOfSystemError(int error) { return error; }

}  // namespace trelvin
