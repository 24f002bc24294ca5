/*
 * Turns UTF-8 text into Windows-1251 bytes through the platform's own converter. Both versions
 * size the output for the worst case, convert in one call, trim to what was written, and throw
 * rather than return a partial result.
 */
#include "Cp1251.h"

#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#include <memory>
#endif

namespace trelvin::testing {

#ifdef _WIN32
// Windows converts through UTF-16 with its own code page 1251, refusing a
// character that has no byte there rather than taking a look-alike.
std::string Cp1251(std::string_view utf8) {
  // MultiByteToWideChar rejects a length of 0, so empty text would otherwise end in the throw
  // below.
  if (utf8.empty()) return {};
  const auto fail = [&] { return std::invalid_argument("no Windows-1251 text for \"" + std::string(utf8) + "\""); };
  const int inSize = static_cast<int>(utf8.size());
  // UTF-16 never needs more units than UTF-8 has bytes: a two-byte Cyrillic letter takes one unit,
  // a four-byte character two.
  std::wstring wide(utf8.size(), L'\0');
  const int wideSize = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inSize, wide.data(), inSize);
  if (wideSize == 0) throw fail();
  std::string out(static_cast<std::size_t>(wideSize), '\0');
  BOOL usedDefault = FALSE;
  const int outSize = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, out.data(), wideSize,
                                          nullptr, &usedDefault);
  if (outSize == 0 || usedDefault) throw fail();
  out.resize(static_cast<std::size_t>(outSize));
  return out;
}
#else
std::string Cp1251(std::string_view utf8) {
  const iconv_t descriptor = iconv_open("WINDOWS-1251", "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no UTF-8 to WINDOWS-1251");
  const std::unique_ptr<void, int (*)(iconv_t)> closer(descriptor, iconv_close);
  std::string out(utf8.size(), '\0');  // never longer than the UTF-8 text
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  // iconv moves next forward and lowers outLeft as it writes, so the resize below keeps just the
  // bytes produced.
  if (iconv(descriptor, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1))
    throw std::invalid_argument("no Windows-1251 text for \"" + std::string(utf8) + "\"");
  out.resize(out.size() - outLeft);
  return out;
}
#endif

// Built during static initialization, where no test can catch a throw.
const std::string Prompts =
    Cp1251("Введите координаты точки А: Введите координаты точки B: Введите координаты точки C: ");

}  // namespace trelvin::testing
