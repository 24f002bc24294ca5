// Windows-1251 text for the tests, converted here from UTF-8 by the code page's
// table of characters, so that the bytes the tests expect never come from the
// programs' own encoding (and need no converter of the system's, which a target
// machine may lack).
#pragma once

#include <string>
#include <string_view>

namespace trelvin::verify {

// The Windows-1251 bytes of a UTF-8 text; throws std::invalid_argument for text
// that is not UTF-8 or has a character without a Windows-1251 byte.
std::string Cp1251(std::string_view utf8);

}  // namespace trelvin::verify
