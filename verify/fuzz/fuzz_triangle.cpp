// A whole triangle against the exact model: the measures or the trap that stops
// them, the verdict of the threshold, the kind, the altitudes and the altitude
// line.
//
// The input, read with FuzzedDataProvider from its end, gives the six
// coordinates A.X, A.Y, B.X, B.Y, C.X, C.Y in turn: for each, one byte chooses
// (odd) a number typed in tenths, -100.0 .. 100.0 from the next two bytes, or
// (even) any double from the next eight bytes, its IEEE image (NaNs are skipped:
// no typed number reads as one). Missing bytes read as zero.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/UFloatingPoint.h"
#include "verify/differential/UReferenceComparison.h"
#include "verify/fuzz/FuzzSupport.h"
#include "verify/support/UInputGenerator.h"

namespace {

double Coordinate(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeIntegralInRange(-1000, 1000) / 10.0;
  return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  double coordinates[6];
  for (double& c : coordinates) {
    c = Coordinate(input);
    if (std::isnan(c)) return 0;
  }
  const trelvin::verify::TTriangle triangle{
      {coordinates[0], coordinates[1]}, {coordinates[2], coordinates[3]}, {coordinates[4], coordinates[5]}};

  trelvin::SetUpFloatingPoint();
  const trelvin::verify::TTriangleComparison result = trelvin::verify::CompareTriangle(triangle);
  for (const trelvin::verify::TMismatch& mismatch : {result.Measures, result.Kind, result.Altitudes})
    if (mismatch) trelvin::fuzz::Violation("%s", mismatch->c_str());
  return 0;
}
