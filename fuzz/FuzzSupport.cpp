#include "FuzzSupport.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace trelvin::fuzz {

void Violation(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("VIOLATION: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  std::fflush(stderr);
  std::abort();
}

std::string Escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127 && b != '\\' && b != '"') {
      text += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      text += escape;
    }
  }
  return text;
}

std::string Describe(const Reference::Extended80& fields) {
  char text[96];
  std::snprintf(text, sizeof text, "%c exponent 0x%04X significand 0x%016" PRIX64 " (%.21Lg)",
                fields.Negative ? '-' : '+', fields.BiasedExponent, fields.Significand, fields.ToLongDouble());
  return text;
}

}  // namespace trelvin::fuzz
