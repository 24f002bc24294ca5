// Inputs for the differential tests, the conversion digest and the benchmarks:
// number tokens, triangles, doubles and extended values, every one drawn from a
// fixed seed, so that two runs (or two builds) see the same inputs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/UTypes.h"

namespace trelvin::verify {

// 10^exponent, the same double on every system (the nearest one for an integer
// exponent); the result must be a finite double.
double PowerOfTen(double exponent);

// The one random source of the generated inputs. Its draws for one input are
// made one statement at a time, never two in the arguments of one call, whose
// order the compiler chooses: every build draws the same inputs.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : Engine(seed) {}

  std::uint64_t Bits() { return Engine(); }
  // 0 .. n - 1; n > 0.
  int Below(int n) { return static_cast<int>(Engine() % static_cast<std::uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  // [low, high); low < high.
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Engine); }
  // Log-uniform over [low, high); 0 < low < high.
  double LogUniform(double low, double high);
  // count decimal digits, each as likely as any other.
  std::string Digits(int count);

 private:
  std::mt19937_64 Engine;
};

struct TTriangle {
  TPointXY A, B, C;
};

// A value with the width and the count of decimals to write it with.
struct TFormatCase {
  TExtended Value;
  int Width;
  int Decimals;
};

class TInputGenerator {
 public:
  explicit TInputGenerator(std::uint64_t seed) : Random(seed) {}

  TRandom Random;

  // ---- Number tokens, at most NumberTokenCapacity bytes each.

  // Every shape the syntax allows, with exponents near the scaling and the
  // extended limits, now and then a stray character that makes it malformed, and
  // one in four a string of up to 20 digits with a point (PointedDigits).
  std::string Token();
  // As typed at the prompts: small whole numbers, short decimals, a few with an
  // exponent, now and then a sign.
  std::string TypedToken();
  // 15 to 17 significant digits, as pasted from another program.
  std::string LongToken();
  // Any finite double printed with 1 to 21 significant digits, fixed or scientific.
  std::string PrintedDouble();

  // ---- Triangles.

  // Points of any magnitude, integer points, nearly collinear points, right
  // triangles with large legs, areas next to the threshold, and points near the
  // double range, where the measures overflow.
  TTriangle Triangle();
  // Whole numbers and tenths within 300 of the origin; one in eight has two
  // coincident points, one in eight three points in a line.
  TTriangle TypedTriangle();
  // One side 2^11 to 2^64 times shorter than the other two, which are 0.01 to
  // 1e15 long; any of the three sides may be the short one. The half-perimeter's
  // sum drops the short side's low bits, at a place its order decides.
  TTriangle ShortSideTriangle();

  // ---- Values.

  // Every finite bit pattern as likely as any other.
  double AnyDouble();
  // Altitudes as a user sees them: log-uniform over 0.001 .. 1e7, one in eight
  // over 1e7 .. 1e30.
  double Altitude();
  // A half of the third decimal, or a double next to one.
  double NearHalf();
  // The doubles where the fixed form is hardest: halves at the cut and their
  // neighbours, powers of ten, 2^120, strings of 17 and 18 digits ending in 5 or 9.
  double Value();
  // Any finite extended value, subnormals included.
  TExtended AnyExtended();
  // AnyExtended or a Value widened, each half the time.
  TExtended Extended();
  // An Extended value, half the time with the altitude line's width 0 and 3
  // decimals, otherwise with any width and count of decimals, out of range included.
  TFormatCase FormatCase();

 private:
  std::string PointedDigits();
  double Coordinate();
};

// count inputs of one kind from a generator of the seed, for instance
// Draw(4096, 3, &TInputGenerator::TypedToken).
template <class TInput>
std::vector<TInput> Draw(std::size_t count, std::uint64_t seed, TInput (TInputGenerator::*kind)()) {
  TInputGenerator generate(seed);
  std::vector<TInput> inputs;
  inputs.reserve(count);
  while (inputs.size() < count) inputs.push_back((generate.*kind)());
  return inputs;
}

}  // namespace trelvin::verify
