/*
 * Builds the expected texts during static initialisation, so static initialisers in other files
 * must not rely on them.
 */
#include "verify/cases/Texts.h"

#include "verify/cases/Cp1251.h"

namespace trelvin::verify {

const std::string Prompts =
    Cp1251("Введите координаты точки А: Введите координаты точки B: Введите координаты точки C: ");

// Point 2 starts at byte 56; this works because each character is one byte in Windows-1251.
std::string Prompt(int point) { return Prompts.substr(PromptLength * static_cast<std::size_t>(point), PromptLength); }

const std::string TriangleWord = Cp1251("Треугольник ");
const std::string KindWords[3] = {Cp1251("прямоугольный"), Cp1251("тупоугольный"), Cp1251("остроугольный")};
const std::string AnalyserNoTriangle = Cp1251("Точки не являются вершинами треугольника");
const std::string CheckNoTriangle = Cp1251("Из данных точек невозможно построить треугольник");

}  // namespace trelvin::verify
