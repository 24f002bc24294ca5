// The prompts for the three points and the part of the dialogue that asks for
// them, shared by both programs.
#pragma once

#include <string_view>

#include "core/UConsole.h"
#include "core/UCp1251.h"

namespace trelvin {

inline constexpr std::string_view PromptA = Cp1251<"Введите координаты точки А: ">();  // Cyrillic А
inline constexpr std::string_view PromptB = Cp1251<"Введите координаты точки B: ">();  // Latin B
inline constexpr std::string_view PromptC = Cp1251<"Введите координаты точки C: ">();  // Latin C

static_assert(PromptA.size() == 28 && PromptB.size() == 28 && PromptC.size() == 28);
static_assert(static_cast<unsigned char>(PromptA[25]) == 192, "the letter of the first prompt is Cyrillic");
static_assert(PromptB[25] == 'B' && PromptC[25] == 'C');

struct TTrianglePoints {
  TPointXY A, B, C;
};

// For A, B and C in turn: the prompt, then the point's line.
[[gnu::always_inline]] inline TTrianglePoints AskForPoints() {
  TTrianglePoints points;
  WriteText(PromptA);
  points.A = ReadPoint();
  WriteText(PromptB);
  points.B = ReadPoint();
  WriteText(PromptC);
  points.C = ReadPoint();
  return points;
}

}  // namespace trelvin
