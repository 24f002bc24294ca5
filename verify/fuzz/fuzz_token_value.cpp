// The value of a number token against the exact model, bit for bit: the same
// tokens are malformed, the same overflow while they are scaled, every other token
// has the same extended value, sign included, and is stored as the same double.
//
// The input is the token, cut to the 64 bytes a token holds at most. A token never
// holds a byte of 32 or less; such input bytes stand for the characters of the
// number syntax instead, so that well-formed tokens are never far away.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/UFloatingPoint.h"
#include "core/UNumberToken.h"
#include "verify/differential/UReferenceComparison.h"
#include "verify/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view syntax = "0123456789.eE+-";
  char bytes[trelvin::NumberTokenCapacity];
  const std::size_t length = size < sizeof bytes ? size : sizeof bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = data[i] > ' ' ? static_cast<char>(data[i]) : syntax[data[i] % syntax.size()];

  trelvin::SetUpFloatingPoint();
  if (const trelvin::verify::TMismatch mismatch = trelvin::verify::CompareToken({bytes, length}))
    trelvin::fuzz::Violation("%s", mismatch->c_str());
  return 0;
}
