// The encodings on both sides of the translation.
#pragma once

#include <string_view>

namespace trelvin::term {

// What the programs read and write, in iconv's name.
constexpr const char* ProgramEncoding = "CP1251";

// True for every spelling of Windows-1251: CP1251, cp1251, WINDOWS-1251, windows1251.
bool IsProgramEncoding(std::string_view codeset);

// The encoding of the user's terminal, as the locale tells it.
struct TTerminalCodeset {
  const char* Name;  // nl_langinfo(CODESET)
  // The locale asked for is not installed: the C locale's ASCII stands in.
  const char* MissingLocale;
};

// Sets the process's locale from the environment and returns the terminal's
// encoding. Only LC_CTYPE matters to it: a missing locale of another category
// leaves the encoding as asked for.
TTerminalCodeset SetUpLocale();

// When the encoding is a stand-in that shows Russian letters spelt in Latin ones
// (a missing locale, or plain ASCII when none is set), says so once on standard
// error, with how to choose another.
void WarnOfFallback(const TTerminalCodeset& codeset);

}  // namespace trelvin::term
