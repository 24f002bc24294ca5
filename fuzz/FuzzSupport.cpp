/*
 * Writes a printf-style message to stderr behind a fixed prefix, then ends the process.
 */
#include "FuzzSupport.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace trelvin::fuzz {

void Violation(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("VIOLATION: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  // abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace trelvin::fuzz
