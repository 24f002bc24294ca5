/*
 * Compares encoding names by their letters and digits alone, in upper case, so "windows-1251"
 * matches as WINDOWS1251.
 */
#include "Codeset.h"

#include <cctype>
#include <string>

namespace trelvin::term {

bool IsProgramEncoding(std::string_view codeset) {
  std::string name;
  for (const unsigned char c : codeset)
    if (std::isalnum(c)) name += static_cast<char>(std::toupper(c));
  return name == "CP1251" || name == "WINDOWS1251";
}

}  // namespace trelvin::term
