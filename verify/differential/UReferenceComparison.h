// The product against the exact reference model, one input at a time: the same
// outcome (a value, a malformed token, a trap) and then the same bits or the same
// text. Each comparison returns what differs, in words, or nothing when the
// product agrees with the model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/UExtended.h"
#include "core/UExtendedBits.h"
#include "verify/cases/ExtendedHex.h"
#include "verify/model/Reference.h"
#include "verify/support/UInputGenerator.h"

namespace trelvin::verify {

// The outcomes of a computation are the model's: a value (None), a malformed
// token, or the trap that ends the run.
using TOutcome = reference::TOutcome;
const char* NameOf(TOutcome outcome);

using TMismatch = std::optional<std::string>;

// A number token: malformed or not, overflowing or not while it is scaled, its
// extended value, and the double it is stored as (or the overflow of storing it).
TMismatch CompareToken(std::string_view token);

// FormatFixed of any finite extended value, character for character.
TMismatch CompareFormatFixed(TExtended value, int width, int decimals);

// A whole triangle. The measures (or the trap that stops them) and the verdict of
// the threshold are always compared; the kind, the altitudes and the altitude
// line as the analyser writes it only when both say the points span a triangle.
// The line is written through the console streams into memory, which are left
// reset to the system's console afterwards.
struct TTriangleComparison {
  TMismatch Measures;
  bool SpansTriangle = false;  // the kind and the altitudes were compared
  TMismatch Kind;
  TMismatch Altitudes;
};
TTriangleComparison CompareTriangle(const TTriangle& triangle);

// Readable forms of inputs and results for the accounts of a mismatch (an
// extended value's is in ExtendedHex.h).
std::string Describe(double value);  // 17 significant digits
std::string Describe(const TTriangle& triangle);
std::string Escaped(std::string_view bytes);  // printable ASCII as is, the rest as \xNN

}  // namespace trelvin::verify
