// FormatFixed against the exact model on finite extended values, character for
// character.
//
// Input layout (missing bytes read as zero):
//   byte 0      what the value is: 0 any extended value, 1 a double widened to
//               extended, 2 a value next to a half of the third decimal
//   bytes 1-2   width, little-endian, taken modulo 301 (0..300)
//   byte 3      decimals, modulo 251 (0..250)
//   bytes 4-13  the value:
//     0: the x87 memory image: 64-bit significand, then sign and 15-bit exponent
//        (the explicit bit is made to agree with the exponent; infinities and NaNs
//        are skipped)
//     1: the IEEE image of a double, little-endian (infinities and NaNs skipped)
//     2: n (8 bytes), then j, then s: (2 (n mod 10^j) + 1) / 2000 in extended,
//        rounded to double when s is odd, then moved by (s / 2) mod 5 - 2 steps
//        of its own format; written with width 0 and 3 decimals as in the
//        altitude line
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "Reference.h"
#include "UFormatFixed.h"
#include "UMeasures.h"

namespace {

using trelvin::TExtended;
using trelvin::TExtendedBits;
using trelvin::fuzz::Describe;
using trelvin::fuzz::Escaped;
using trelvin::fuzz::Violation;

struct TCase {
  TExtended Value;
  int Width;
  int Decimals;
};

std::uint64_t Uint64At(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool ExtendedCase(const std::uint8_t* payload, TCase& c) {
  long double raw = 0;  // the payload is the ten bytes of the value in memory
  std::memcpy(&raw, payload, 10);
  TExtendedBits fields = TExtendedBits::Of(raw);
  if (fields.BiasedExponent == TExtendedBits::MaxExponent) return false;
  fields.Significand = fields.BiasedExponent == 0 ? fields.Significand & ~TExtendedBits::IntegerBit
                                                  : fields.Significand | TExtendedBits::IntegerBit;
  c.Value = fields.ToExtended();
  return true;
}

bool DoubleCase(const std::uint8_t* payload, TCase& c) {
  double d;
  std::memcpy(&d, payload, sizeof d);
  if (!std::isfinite(d)) return false;
  c.Value = TExtended(d);
  // The widening must be exact, in the model as here.
  if (Reference::FromDouble(d) != TExtendedBits::Of(c.Value))
    Violation("double %a: widened to %s, the model's %s", d, Describe(TExtendedBits::Of(c.Value)).c_str(),
              Describe(Reference::FromDouble(d)).c_str());
  return true;
}

void NearHalfCase(const std::uint8_t* payload, TCase& c) {
  std::uint64_t modulus = 1;
  for (int j = payload[8] % 20; j > 0; --j) modulus *= 10;
  const long double n = static_cast<long double>(Uint64At(payload) % modulus);
  const long double half = (2 * n + 1) / 2000;
  const int steps = (payload[9] >> 1) % 5 - 2;
  long double value;
  if ((payload[9] & 1) != 0) {
    double d = static_cast<double>(half);
    for (int i = 0; i < steps; ++i) d = std::nextafter(d, HUGE_VAL);
    for (int i = 0; i > steps; --i) d = std::nextafter(d, 0.0);
    value = d;
  } else {
    value = half;
    for (int i = 0; i < steps; ++i) value = std::nextafter(value, HUGE_VALL);
    for (int i = 0; i > steps; --i) value = std::nextafter(value, 0.0L);
  }
  c = {TExtended::FromRaw(value), 0, 3};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t input[14] = {};
  std::memcpy(input, data, size < sizeof input ? size : sizeof input);
  TCase c{TExtended(0), (input[1] | input[2] << 8) % 301, input[3] % 251};
  switch (input[0] % 3) {
    case 0:
      if (!ExtendedCase(input + 4, c)) return 0;
      break;
    case 1:
      if (!DoubleCase(input + 4, c)) return 0;
      break;
    default: NearHalfCase(input + 4, c); break;
  }

  trelvin::SetUpFloatingPoint();
  const trelvin::TNumberText text = trelvin::FormatFixed(c.Value, c.Width, c.Decimals);
  const std::string expected = Reference::FormatFixed(TExtendedBits::Of(c.Value), c.Width, c.Decimals);
  if (text.View() != expected)
    Violation("FormatFixed(%s, %d, %d) = \"%s\", the model's \"%s\"", Describe(TExtendedBits::Of(c.Value)).c_str(),
              c.Width, c.Decimals, Escaped(text.View()).c_str(), Escaped(expected).c_str());
  return 0;
}
