/*
 * Runs the product and the reference model on the same input and words the first difference it
 * meets in each result. A product step runs inside a wrapper that turns a raised trap into an
 * outcome, and outcomes are compared before values, since a trapped step leaves no value to
 * compare. Later stages run only once the earlier ones agree, so the model can be given the
 * product's own intermediate results. The altitude line goes through the shared console streams,
 * which are redirected to memory and reset around each use.
 */
#include "verify/differential/UReferenceComparison.h"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "core/UConsole.h"
#include "core/UFailures.h"
#include "core/UMeasures.h"
#include "core/UNumberToken.h"
#include "analyser/UFormatFixed.h"
#include "analyser/UHeights.h"
#include "analyser/UTriangleKind.h"
#include "verify/cases/ExtendedHex.h"
#include "verify/support/UAttempt.h"
#include "verify/support/UMemoryConsole.h"

namespace trelvin::verify {
namespace {

// Runs a product step and names the trap it raised, None when it raised none.
template <class TStep>
TOutcome Outcome(TStep step) {
  const std::optional<TFloatFault> fault = Attempt(step);
  if (!fault) return TOutcome::None;
  switch (*fault) {
    case TFloatFault::InvalidOp: return TOutcome::InvalidOp;
    case TFloatFault::ZeroDivide: return TOutcome::ZeroDivide;
    case TFloatFault::Overflow: break;
  }
  return TOutcome::Overflow;
}

// Unlike ==, this tells 0.0 from -0.0 and accepts two NaNs with the same bits.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Escaped also escapes quotes, so the closing quote cannot be mistaken for part of the text.
std::string Quoted(std::string_view text) {
  std::string quoted = Escaped(text);
  quoted.insert(quoted.begin(), '"');
  quoted += '"';
  return quoted;
}

// Completes a caller's message, for example "overflow, the model's a value".
std::string OutcomesDiffer(TOutcome product, TOutcome model) {
  return std::string(NameOf(product)) + ", the model's " + NameOf(model);
}

// The altitude line as the analyser writes it: one console statement, in memory.
std::string AltitudeLineOf(const THeights& heights) {
  TMemoryConsole console;
  UseMemoryConsole(console);
  WriteHeights(heights);
  // The flush comes before the reset, while the memory console is still the target, and the reset
  // before that local console goes out of scope.
  FlushOutput();
  ResetConsole();
  return console.Output;
}

}  // namespace

const char* NameOf(TOutcome outcome) {
  switch (outcome) {
    case TOutcome::None: return "a value";
    case TOutcome::Malformed: return "malformed";
    case TOutcome::Overflow: return "overflow";
    case TOutcome::InvalidOp: return "invalid operation";
    case TOutcome::ZeroDivide: return "division by zero";
  }
  return "?";
}

TMismatch CompareToken(std::string_view token) {
  const reference::TTokenValue model = reference::ValueOfToken(token);
  TExtended value;
  // Starts as true because a trap skips the assignment in the lambda; the outcome is then the trap
  // and not Malformed.
  bool wellFormed = true;
  const TOutcome trap = Outcome([&] { wellFormed = ValueOfNumberToken(token, value); });
  const TOutcome product = wellFormed ? trap : TOutcome::Malformed;
  if (product != model.Outcome) return "token " + Quoted(token) + ": " + OutcomesDiffer(product, model.Outcome);
  // Both sides failed in the same way, so there is no value to compare or to store.
  if (product != TOutcome::None) return std::nullopt;
  if (value.Bits() != model.Value)
    return "token " + Quoted(token) + ": value " + Describe(value.Bits()) + ", the model's " + Describe(model.Value);

  // The extended values are equal by now, so a difference from here on comes from the storing
  // alone.
  const reference::TStored modelStored = reference::StoreDouble(model.Value);
  double stored = 0;
  const TOutcome storing = Outcome([&] { stored = StoreDouble(value); });
  if (storing != modelStored.Outcome)
    return "token " + Quoted(token) + " stored: " + OutcomesDiffer(storing, modelStored.Outcome);
  // When both overflow, stored still holds its initial 0 and is not compared.
  if (storing == TOutcome::None && !SameBits(stored, modelStored.Value))
    return "token " + Quoted(token) + " stored: " + Describe(stored) + ", the model's " + Describe(modelStored.Value);
  return std::nullopt;
}

TMismatch CompareFormatFixed(TExtended value, int width, int decimals) {
  // The model gets the bits of the same value, so the two texts can differ only through the
  // formatting.
  const std::string model = reference::FormatFixed(value.Bits(), width, decimals);
  const TNumberText text = FormatFixed(value, width, decimals);
  if (text.View() == model) return std::nullopt;
  return "FormatFixed(" + Describe(value.Bits()) + ", " + std::to_string(width) + ", " + std::to_string(decimals) +
         ") = " + Quoted(text.View()) + ", the model's " + Quoted(model);
}

TTriangleComparison CompareTriangle(const TTriangle& triangle) {
  const TPointXY a = triangle.A, b = triangle.B, c = triangle.C;
  TTriangleComparison result;
  const reference::TMeasures model = reference::ComputeMeasures(a.X, a.Y, b.X, b.Y, c.X, c.Y);
  TTriangleMeasures m;
  const TOutcome measuring = Outcome([&] { m = ComputeMeasures(a, b, c); });
  if (measuring != model.Outcome) {
    result.Measures = Describe(triangle) + ": " + OutcomesDiffer(measuring, model.Outcome);
    return result;
  }
  // Both stopped at the same trap: no mismatch, and SpansTriangle stays false, so callers skip the
  // kind and the altitudes.
  if (measuring != TOutcome::None) return result;
  const double fields[] = {m.SideAB, m.SideBC, m.SideCA, m.HalfPerimeter, m.Area};
  const double modelFields[] = {model.SideAB, model.SideBC, model.SideCA, model.HalfPerimeter, model.Area};
  static const char* const names[] = {"SideAB", "SideBC", "SideCA", "HalfPerimeter", "Area"};
  // The three arrays run in parallel: a new measure needs an entry in each, and the count here
  // raised. The first difference ends the comparison.
  for (int i = 0; i < 5; ++i) {
    if (!SameBits(fields[i], modelFields[i])) {
      result.Measures = Describe(triangle) + ": " + names[i] + " " + Describe(fields[i]) + ", the model's " +
                        Describe(modelFields[i]);
      return result;
    }
  }
  const bool degenerate = IsDegenerate(m);
  if (degenerate != reference::IsDegenerate(model.Area)) {
    result.Measures = Describe(triangle) + (degenerate ? ": degenerate" : ": not degenerate") + ", the model says not";
    return result;
  }
  if (degenerate) return result;

  // Set before the kind and the altitudes are compared, so that mismatches in them are counted
  // too.
  result.SpansTriangle = true;
  const TTriangleKind kind = ClassifyTriangle(m);
  // The sides passed are the product's, already shown to match the model's bit for bit.
  const reference::TKind modelKind = reference::ClassifyTriangle(m.SideAB, m.SideBC, m.SideCA);
  // The kinds are compared by number, so both enumerations must list them in the same order. A
  // mismatch does not return; the altitudes are still compared.
  if (static_cast<int>(kind) != static_cast<int>(modelKind))
    result.Kind = Describe(triangle) + ": kind " + std::to_string(static_cast<int>(kind)) + ", the model's " +
                  std::to_string(static_cast<int>(modelKind));

  const reference::THeights modelHeights = reference::ComputeHeights(m.Area, m.SideAB, m.SideBC, m.SideCA);
  THeights h;
  const TOutcome computing = Outcome([&] { h = ComputeHeights(m); });
  if (computing != modelHeights.Outcome) {
    result.Altitudes = Describe(triangle) + ": altitudes " + OutcomesDiffer(computing, modelHeights.Outcome);
    return result;
  }
  if (computing != TOutcome::None) return result;
  // The altitudes are compared as printed, so a difference too small to reach the printed digits
  // does not count. The model's line comes without a line end, which is added below.
  const std::string line = AltitudeLineOf(h);
  const std::string modelLine =
      reference::AltitudeLine(modelHeights.HeightAB, modelHeights.HeightBC, modelHeights.HeightCA) + "\r\n";
  if (line != modelLine)
    result.Altitudes = Describe(triangle) + ": altitude line " + Quoted(line) + ", the model's " + Quoted(modelLine);
  return result;
}

std::string Describe(double value) {
  char text[32];
  // 17 significant digits tell any two different finite doubles apart, and the longest such text,
  // 24 characters, fits the buffer.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Describe(const TTriangle& triangle) {
  std::string text;
  // The separator goes in before every point but the first, giving "x y, x y, x y".
  for (const TPointXY& p : {triangle.A, triangle.B, triangle.C}) {
    if (!text.empty()) text += ", ";
    text += Describe(p.X) + " " + Describe(p.Y);
  }
  return text;
}

std::string Escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could be negative as a char and print as more than two
    // digits.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127 && b != '\\' && b != '"') {
      text += c;
    } else {
      // Room for the backslash, the x, two digits and the terminating null; a carriage return
      // becomes \x0D.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      text += escape;
    }
  }
  return text;
}

}  // namespace trelvin::verify
