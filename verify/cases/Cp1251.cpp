#include "verify/cases/Cp1251.h"

#include <cstdint>
#include <stdexcept>

namespace trelvin::verify {
namespace {

// The characters of the bytes 0x80 to 0xFF, by the code page's published table
// (0x98 has none); from 0xC0 on, А to я in order.
constexpr char32_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The next character of a UTF-8 text, which `at` moves past; 0xFFFFFFFF for a
// malformed sequence.
char32_t NextCharacter(std::string_view utf8, std::size_t& at) {
  constexpr char32_t Malformed = 0xFFFFFFFF;
  const unsigned char lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (more < 0 || lead > 0xF4) return Malformed;
  char32_t c = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i, ++at) {
    if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) return Malformed;
    c = c << 6 | (static_cast<unsigned char>(utf8[at]) & 0x3F);
  }
  constexpr char32_t Least[4] = {0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
  if (c < Least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Malformed;
  return c;
}

}  // namespace

std::string Cp1251(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = NextCharacter(utf8, at);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    std::size_t byte = 0;
    if (c >= 0x0410 && c <= 0x044F) {
      byte = 0xC0 + (c - 0x0410);
    } else {
      for (std::size_t i = 0; i < 64; ++i)
        if (UpperHalf[i] == c) byte = 0x80 + i;
    }
    if (byte == 0) throw std::invalid_argument("no Windows-1251 text for \"" + std::string(utf8) + "\"");
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace trelvin::verify
