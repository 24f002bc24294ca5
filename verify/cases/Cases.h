// The known cases of the two programs, kept as data files beside this library:
// whole dialogues, number tokens, number texts, triangle measures, triangle kinds
// and altitude lines. Each file is read once, on first use; a file that cannot be
// read or holds a malformed row ends the test program with its file and line.
//
// Texts are byte strings in Windows-1251, as the programs read and write them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/UExtendedBits.h"

namespace trelvin::verify {

// A point as the user types it: X, then Y, each the double nearest to its decimal.
struct TCasePoint {
  double X = 0;
  double Y = 0;
};

// A failure report as the case expects it: the failure's class and its message,
// without the full stop the report adds.
struct TCaseFailure {
  std::string ClassName;
  std::string Message;
};

// A whole run of both programs on one standard input, through pipes.
struct TDialogueCase {
  std::string Name;
  std::string Input;
  int Prompts = 3;             // how many of the three prompts are written
  std::string AnalyserOutput;  // what trelvin writes after those prompts
  std::string CheckOutput;     // what trelvin_check writes after them
  std::optional<TCaseFailure> Failure;
  int ExitStatus = 0;
};

enum class TTokenOutcome { Value, Malformed, Overflow };
enum class TStoreOutcome { Value, Overflow };

// A number token and the extended value it reads as, then the double it is stored as.
struct TTokenCase {
  std::string Name;
  std::string Token;
  TTokenOutcome Outcome = TTokenOutcome::Value;
  TExtendedBits Value;  // for TTokenOutcome::Value
  TStoreOutcome Stored = TStoreOutcome::Value;
  double StoredValue = 0;  // for TStoreOutcome::Value
};

// FormatFixed of a value with a width and a count of decimals.
struct TNumberTextCase {
  std::string Name;
  TExtendedBits Value;
  int Width = 0;
  int Decimals = 0;
  std::string Text;
};

enum class TMeasuresOutcome { Triangle, Degenerate, Overflow, InvalidOp };

// The measures of three points: each stored double that the case gives (a measure
// after a failure is never stored), and the verdict or the failure.
struct TMeasuresCase {
  std::string Name;
  TCasePoint A, B, C;
  std::optional<double> SideAB, SideBC, SideCA, HalfPerimeter, Area;
  TMeasuresOutcome Outcome = TMeasuresOutcome::Triangle;
};

enum class TKindCase { None, Right, Obtuse, Acute };  // None: the points span no triangle

// What the analyser reports for three points: the kind and the altitude line.
struct TTriangleCase {
  std::string Name;
  TCasePoint A, B, C;
  TKindCase Kind = TKindCase::None;
  std::string AltitudeLine;  // empty for no triangle
};

// The kind of a triangle given by its three stored sides.
struct TSidesKindCase {
  std::string Name;
  double SideAB = 0, SideBC = 0, SideCA = 0;
  TKindCase Kind = TKindCase::Acute;
};

const std::vector<TDialogueCase>& LoadDialogueCases();
const std::vector<TTokenCase>& LoadTokenCases();
const std::vector<TNumberTextCase>& LoadNumberTextCases();
const std::vector<TMeasuresCase>& LoadMeasuresCases();
const std::vector<TTriangleCase>& LoadTriangleCases();
const std::vector<TSidesKindCase>& LoadSidesKindCases();

// A case's kind as the kind of the product or of the model, TKind (a case without
// a triangle has none: not asked).
template <class TKind>
TKind KindOf(TKindCase kind) {
  switch (kind) {
    case TKindCase::Right: return TKind::Right;
    case TKindCase::Obtuse: return TKind::Obtuse;
    case TKindCase::Acute:
    case TKindCase::None: break;
  }
  return TKind::Acute;
}

// A case prints as its name, in test names and in messages.
template <class TCase>
requires requires(const TCase& c) { c.Name; }
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

// Names each instance of a parameterised test by its case.
struct TCaseName {
  template <class TInfo>
  std::string operator()(const TInfo& info) const {
    return info.param.Name;
  }
};

}  // namespace trelvin::verify
