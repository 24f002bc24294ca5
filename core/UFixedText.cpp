/*
 * Composes text in place: StartText sets the cursor and its limit, and the append functions pass
 * each character through AppendChar, which drops what does not fit.
 */
#include "core/UFixedText.h"

#include <cassert>

namespace trelvin {
namespace {

void AppendChar(TFixedText& text, char c) {
  if (text.Next == text.Last) return;
  *text.Next++ = c;
  *text.Next = '\0';
}

}  // namespace

TFixedText StartText(char* buffer, std::size_t size) {
  assert(size >= 1);
  *buffer = '\0';
  return {buffer, buffer + size - 1};
}

void AppendText(TFixedText& text, const char* s, std::size_t maxLength) {
  for (std::size_t i = 0; i < maxLength && s[i] != '\0'; ++i) AppendChar(text, s[i]);
}

void AppendDecimal(TFixedText& text, std::int32_t value) {
  // The magnitude as unsigned, so that INT32_MIN has one too.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    AppendChar(text, '-');
    // Unsigned subtraction wraps modulo 2^32: -5 is held as 4294967291, and 0 minus that is 5.
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int count = 0;
  // Digits come out lowest first, hence the backward copy; the body runs once even for 0.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) AppendChar(text, digits[--count]);
}

void AppendHex(TFixedText& text, std::uintptr_t value, int minDigits) {
  constexpr int MaxDigits = 2 * sizeof value;
  char digits[MaxDigits];
  int count = 0;
  // With 0xAB and minDigits 4 the loop goes on past zero and gives 00AB.
  do {
    digits[count++] = "0123456789ABCDEF"[value % 16];
    value /= 16;
  } while (value != 0 || (count < minDigits && count < MaxDigits));
  while (count > 0) AppendChar(text, digits[--count]);
}

}  // namespace trelvin
