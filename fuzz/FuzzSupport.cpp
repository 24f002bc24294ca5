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

// The x87 memory layout: 64-bit significand, then 15-bit exponent and the sign.
Reference::Extended80 FieldsOf(TExtended value) {
  const long double raw = value.Raw();
  unsigned char bytes[sizeof raw];
  std::memcpy(bytes, &raw, sizeof raw);
  Reference::Extended80 fields{};
  std::memcpy(&fields.Significand, bytes, 8);
  std::uint16_t top;
  std::memcpy(&top, bytes + 8, 2);
  fields.Negative = (top & 0x8000) != 0;
  fields.BiasedExponent = static_cast<std::uint16_t>(top & 0x7FFF);
  return fields;
}

TExtended FromFields(const Reference::Extended80& fields) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &fields.Significand, 8);
  const auto top = static_cast<std::uint16_t>((fields.Negative ? 0x8000 : 0) | (fields.BiasedExponent & 0x7FFF));
  std::memcpy(bytes + 8, &top, 2);
  long double raw;
  std::memcpy(&raw, bytes, sizeof raw);
  return TExtended::FromRaw(raw);
}

bool SameFields(const Reference::Extended80& a, const Reference::Extended80& b) {
  return a.Negative == b.Negative && a.BiasedExponent == b.BiasedExponent && a.Significand == b.Significand;
}

std::string Describe(const Reference::Extended80& fields) {
  char text[96];
  std::snprintf(text, sizeof text, "%c exponent 0x%04X significand 0x%016" PRIX64 " (%.21Lg)",
                fields.Negative ? '-' : '+', fields.BiasedExponent, fields.Significand, FromFields(fields).Raw());
  return text;
}

}  // namespace trelvin::fuzz
