// Text composed in a caller's fixed buffer by small plain steps.
//
// Failures are reported through it, and a failure may come when the stack is
// nearly used up: no step calls anything that needs more than a few bytes of
// stack (snprintf needs kilobytes). Text beyond the buffer is cut, and the text
// always ends in NUL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trelvin {

struct TFixedText {
  char* Next;  // where the next character goes; holds the NUL
  char* Last;  // the buffer's last place, kept for the NUL
};

// Precondition: size >= 1. The text starts empty.
TFixedText StartText(char* buffer, std::size_t size);
// Appends at most maxLength characters of the NUL-terminated s.
void AppendText(TFixedText& text, const char* s, std::size_t maxLength = SIZE_MAX);
// A minus sign for a negative value, no leading zeros or blanks.
void AppendDecimal(TFixedText& text, std::int32_t value);
// Upper-case hexadecimal digits, with leading zeros up to minDigits (at most 16).
void AppendHex(TFixedText& text, std::uintptr_t value, int minDigits);

}  // namespace trelvin
