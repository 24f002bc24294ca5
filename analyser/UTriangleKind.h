// The kind of a triangle from its three stored side lengths.
#pragma once

#include <string_view>

#include "core/UCp1251.h"
#include "core/UTypes.h"

namespace trelvin {

enum class TTriangleKind { Right, Obtuse, Acute };

// The word the report writes for each kind.
inline constexpr std::string_view KindWords[] = {
    Cp1251<"прямоугольный">(),
    Cp1251<"тупоугольный">(),
    Cp1251<"остроугольный">(),
};
static_assert(KindWords[0].size() == 13 && KindWords[1].size() == 12 && KindWords[2].size() == 13);

inline std::string_view KindWord(TTriangleKind kind) { return KindWords[static_cast<int>(kind)]; }

// Right when a Pythagorean expression lies within Epsilon of zero (absolute, in
// extended precision), tested at B, A, then C; else obtuse when a square exceeds
// the sum of the other two; else acute. Reads the sides alone: the report asks it only
// of measures that are not degenerate.
TTriangleKind ClassifyTriangle(const TTriangleMeasures& measures);

}  // namespace trelvin
