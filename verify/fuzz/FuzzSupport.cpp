/*
 * Decodes the front of a fuzz input into floating-point images and turns a broken property into an
 * abort.
 */
#include "verify/fuzz/FuzzSupport.h"

#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace trelvin::fuzz {

double ConsumeDoubleImage(FuzzedDataProvider& input) {
  // Zeroed because ConsumeData copies only the bytes that are left.
  unsigned char bytes[8] = {};
  input.ConsumeData(bytes, sizeof bytes);
  std::uint64_t bits = 0;
  // Widened before the shift, which reaches 56; F0 3F in bytes 6 and 7, the others zero, gives
  // 1.0.
  for (int i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << 8 * i;
  return std::bit_cast<double>(bits);
}

TExtendedBits ConsumeExtendedImage(FuzzedDataProvider& input) {
  unsigned char bytes[10] = {};
  input.ConsumeData(bytes, sizeof bytes);
  return TExtendedBits::FromBytes(bytes);
}

void Violation(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("VIOLATION: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  // abort need not flush streams, so the message goes out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace trelvin::fuzz
