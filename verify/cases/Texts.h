// The programs' own texts as the tests expect them, in Windows-1251: spelt here
// once and converted by this library's table of the code page (Cp1251.h), never
// taken from the programs, so that a fault in their texts or in their encoding
// shows. The case tables hold the rest of each expected output.
#pragma once

#include <cstddef>
#include <string>

namespace trelvin::verify {

// The three prompts of both programs, 84 bytes: the point's letter is the
// Cyrillic А in the first, the Latin B and C in the others.
extern const std::string Prompts;
inline constexpr std::size_t PromptLength = 28;

// The prompt for one point, 0 for A.
std::string Prompt(int point);

// The analyser's verdict: TriangleWord, then the kind's word; or its line for
// points that span no triangle. trelvin_check's line for them.
extern const std::string TriangleWord;  // with its blank
extern const std::string KindWords[3];  // right, obtuse, acute
extern const std::string AnalyserNoTriangle;
extern const std::string CheckNoTriangle;

}  // namespace trelvin::verify
