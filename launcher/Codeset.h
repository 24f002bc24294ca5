// The encodings on both sides of the translation.
#pragma once

#include <string_view>

namespace trelvin::term {

// What the programs read and write, in iconv's name.
constexpr const char* kProgramEncoding = "CP1251";

// True for every spelling of Windows-1251: CP1251, cp1251, WINDOWS-1251, windows1251.
bool IsProgramEncoding(std::string_view codeset);

}  // namespace trelvin::term
