// Windows-1251 text for the tests, converted from UTF-8 by iconv (on Windows, by
// the system's code page 1251) so that the bytes the tests expect never come from
// the programs' own encoding.
#pragma once

#include <string>
#include <string_view>

namespace trelvin::testing {

// The Windows-1251 bytes of a UTF-8 text; throws std::invalid_argument for text
// that is not UTF-8 or has a character without a Windows-1251 byte.
std::string Cp1251(std::string_view utf8);

// The three prompts of both programs, 84 bytes.
extern const std::string Prompts;
inline constexpr std::size_t PromptLength = 28;

}  // namespace trelvin::testing
