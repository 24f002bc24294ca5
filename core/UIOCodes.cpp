/*
 * Finds the message of a code by linear search of IOMessages.
 */
#include "core/UIOCodes.h"

namespace trelvin {

const char* IOMessageOf(std::int32_t code) {
  for (const TIOMessage& message : IOMessages)
    if (message.Code == code) return message.Text;
  return nullptr;
}

}  // namespace trelvin
