#include "launcher/UCodeset.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace trelvin::term {

bool IsProgramEncoding(std::string_view codeset) {
  std::string name;
  for (const unsigned char c : codeset)
    if (std::isalnum(c)) name += static_cast<char>(std::toupper(c));
  return name == "CP1251" || name == "WINDOWS1251";
}

namespace {

// The locale that decides LC_CTYPE: LC_ALL, else LC_CTYPE, else LANG.
const char* AskedCtypeLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return "";
}

// glibc's name of ASCII, the encoding of the C locale.
constexpr const char* AsciiCodeset = "ANSI_X3.4-1968";

}  // namespace

TTerminalCodeset SetUpLocale() {
  const bool found = std::setlocale(LC_ALL, "") != nullptr || std::setlocale(LC_CTYPE, "") != nullptr;
  return {.Name = nl_langinfo(CODESET), .MissingLocale = found ? nullptr : AskedCtypeLocale()};
}

void WarnOfFallback(const TTerminalCodeset& codeset) {
  // glibc's name is the standard's; users know the encoding as ASCII.
  const bool ascii = std::strcmp(codeset.Name, AsciiCodeset) == 0;
  const char* name = ascii ? "ASCII" : codeset.Name;
  if (codeset.MissingLocale != nullptr)
    std::fprintf(stderr, "trelvin-term: the locale '%s' is not installed; using %s,\n", codeset.MissingLocale, name);
  else if (ascii)
    std::fputs("trelvin-term: the locale's encoding is ASCII,\n", stderr);
  else
    return;
  std::fputs("trelvin-term: Latin letters stand in for Russian; set e.g. LANG=C.UTF-8\n", stderr);
}

}  // namespace trelvin::term
