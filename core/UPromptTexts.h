// The prompts for the three points, shared by both programs.
#pragma once

#include <string_view>

#include "UCp1251.h"

namespace trelvin {

inline constexpr std::string_view PromptA = Cp1251<"Введите координаты точки А: ">();  // Cyrillic А
inline constexpr std::string_view PromptB = Cp1251<"Введите координаты точки B: ">();  // Latin B
inline constexpr std::string_view PromptC = Cp1251<"Введите координаты точки C: ">();  // Latin C

static_assert(PromptA.size() == 28 && PromptB.size() == 28 && PromptC.size() == 28);
static_assert(static_cast<unsigned char>(PromptA[25]) == 192, "the letter of the first prompt is Cyrillic");
static_assert(PromptB[25] == 'B' && PromptC[25] == 'C');

}  // namespace trelvin
