// Windows-1251 text: the code page's table, the programs' texts made from UTF-8
// literals at compile time, and UTF-8 names converted at run time.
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

// The characters of the bytes 0x80 to 0xFF, by the code page's published table;
// 0x98 has none (0). From 0xC0 on, А to я in order.
inline constexpr char32_t UpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// What DecodeUtf8 gives for a malformed sequence, and Encode for a character
// without a byte: neither is a character.
inline constexpr char32_t Malformed = 0xFFFFFFFF;
inline constexpr int NoByte = -1;

// The character at text[i], of a text of size bytes, moving i past it; Malformed
// for a sequence that is cut, overlong, a surrogate or beyond U+10FFFF.
constexpr char32_t DecodeUtf8(const char* text, std::size_t size, std::size_t& i) {
  const unsigned lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (more < 0) return Malformed;
  char32_t c = lead & (0x3Fu >> more);
  for (int k = 0; k < more; ++k, ++i) {
    if (i >= size || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return Malformed;
    c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  constexpr char32_t Least[4] = {0, 0x80, 0x800, 0x10000};  // below it a form is overlong
  if (c < Least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Malformed;
  return c;
}

// The byte of a character, or NoByte.
constexpr int Encode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (UpperHalf[i] == c) return 0x80 + i;
  return NoByte;
}

// Used in constant expressions only, where a throw is a compile-time error.
constexpr char EncodeLiteral(const char* text, std::size_t size, std::size_t& i) {
  const char32_t c = DecodeUtf8(text, size, i);
  if (c == Malformed) throw "malformed UTF-8";
  const int byte = Encode(c);
  if (byte == NoByte) throw "character without a Windows-1251 byte";
  return static_cast<char>(byte);
}

template <TUtf8Literal S>
consteval std::size_t Length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.Bytes); ++n) EncodeLiteral(S.Bytes, sizeof(S.Bytes) - 1, i);
  return n;
}

template <TUtf8Literal S>
inline constexpr auto Bytes = [] {
  std::array<char, Length<S>()> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.Bytes);) out[n++] = EncodeLiteral(S.Bytes, sizeof(S.Bytes) - 1, i);
  return out;
}();

}  // namespace cp1251

// The Windows-1251 bytes of a UTF-8 literal, as a view of static storage.
template <TUtf8Literal S>
consteval std::string_view Cp1251() {
  return {cp1251::Bytes<S>.data(), cp1251::Bytes<S>.size()};
}

// Writes the Windows-1251 text of the UTF-8 text into out, cut to size - 1 bytes
// and ended by a NUL, when the text is valid UTF-8 and each of its characters has
// a byte there; returns false otherwise, and out is then not to be used.
// Precondition: size > 0.
bool Cp1251FromUtf8(std::string_view utf8, char* out, std::size_t size);

}  // namespace trelvin
