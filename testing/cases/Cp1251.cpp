#include "Cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace trelvin::testing {

std::string Cp1251(std::string_view utf8) {
  const iconv_t descriptor = iconv_open("WINDOWS-1251", "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no UTF-8 to WINDOWS-1251");
  const std::unique_ptr<void, int (*)(iconv_t)> closer(descriptor, iconv_close);
  std::string out(utf8.size(), '\0');  // never longer than the UTF-8 text
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  if (iconv(descriptor, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1))
    throw std::invalid_argument("no Windows-1251 text for \"" + std::string(utf8) + "\"");
  out.resize(out.size() - outLeft);
  return out;
}

const std::string Prompts =
    Cp1251("Введите координаты точки А: Введите координаты точки B: Введите координаты точки C: ");

}  // namespace trelvin::testing
