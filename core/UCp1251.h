// Texts in the Windows-1251 code page, made at compile time from UTF-8 literals.
//
// The programs read and write Windows-1251 bytes. The texts stand in the source as
// readable UTF-8 and are converted here, so no compiler option decides the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace trelvin {

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct TUtf8Literal {
  char Bytes[N]{};
  consteval TUtf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Bytes[i] = text[i];
  }
};

namespace cp1251 {

// Used in constant expressions only, where a throw is a compile-time error.
// Decodes the code point at text[i] and advances i; ASCII and two-byte sequences.
constexpr unsigned DecodeUtf8(const char* text, std::size_t& i) {
  const unsigned lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) != 0xC0) throw "only ASCII and two-byte UTF-8 sequences are supported";
  const unsigned next = static_cast<unsigned char>(text[i++]);
  if ((next & 0xC0) != 0x80) throw "malformed UTF-8";
  return ((lead & 0x1F) << 6) | (next & 0x3F);
}

// ASCII stays; the Russian letters А..я are 0xC0..0xFF, Ё and ё 0xA8 and 0xB8.
constexpr unsigned char Encode(unsigned codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  if (codePoint >= 0x410 && codePoint <= 0x44F) return static_cast<unsigned char>(codePoint - 0x410 + 0xC0);
  if (codePoint == 0x401) return 0xA8;
  if (codePoint == 0x451) return 0xB8;
  throw "character without a Windows-1251 byte in this table";
}

template <TUtf8Literal S>
consteval std::size_t Length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.Bytes); ++n) DecodeUtf8(S.Bytes, i);
  return n;
}

template <TUtf8Literal S>
inline constexpr auto Bytes = [] {
  std::array<char, Length<S>()> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.Bytes);) out[n++] = static_cast<char>(Encode(DecodeUtf8(S.Bytes, i)));
  return out;
}();

}  // namespace cp1251

// The Windows-1251 bytes of a UTF-8 literal, as a view of static storage.
template <TUtf8Literal S>
consteval std::string_view Cp1251() {
  return {cp1251::Bytes<S>.data(), cp1251::Bytes<S>.size()};
}

}  // namespace trelvin
