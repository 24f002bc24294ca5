/*
 * Converts in one pass, one character at a time, giving up at the first without a byte.
 */
#include "core/UCp1251.h"

namespace trelvin {

bool Cp1251FromUtf8(std::string_view utf8, char* out, std::size_t size) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const int byte = cp1251::Encode(cp1251::DecodeUtf8(utf8.data(), utf8.size(), i));
    if (byte == cp1251::NoByte) return false;  // Malformed has no byte either
    // Text beyond the buffer is still checked, only not stored: size 4 keeps "abc" of "abcde".
    if (n + 1 < size) out[n++] = static_cast<char>(byte);
  }
  out[n] = '\0';
  return true;
}

}  // namespace trelvin
