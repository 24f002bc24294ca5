// The value of a number token against the exact model, bit for bit: the same
// tokens are malformed, the same overflow while they are scaled, and every other
// token has the same extended value, sign included.
//
// The input is the token, cut to the 64 bytes a token holds at most. A token never
// holds a byte of 32 or less; such input bytes stand for the characters of the
// number syntax instead, so that well-formed tokens are never far away.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "Reference.h"
#include "UFailures.h"
#include "UMeasures.h"
#include "UNumberToken.h"

namespace {

using trelvin::fuzz::Describe;
using trelvin::fuzz::Escaped;
using trelvin::fuzz::Violation;

constexpr std::string_view SyntaxCharacters = "0123456789.eE+-";

enum class TOutcome { Value, Malformed, Overflow };

const char* NameOf(TOutcome outcome) {
  switch (outcome) {
    case TOutcome::Value: return "a value";
    case TOutcome::Malformed: return "malformed";
    case TOutcome::Overflow: return "overflow";
  }
  return "?";
}

TOutcome OutcomeOf(Reference::Failure failure, std::string_view token) {
  switch (failure) {
    case Reference::Failure::None: return TOutcome::Value;
    case Reference::Failure::Malformed: return TOutcome::Malformed;
    case Reference::Failure::Overflow: return TOutcome::Overflow;
    case Reference::Failure::InvalidOp:
    case Reference::Failure::ZeroDivide: break;
  }
  Violation("token \"%s\": the model fails with neither a malformed token nor an overflow", Escaped(token).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char bytes[trelvin::NumberTokenCapacity];
  const std::size_t length = size < sizeof bytes ? size : sizeof bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = data[i] > ' ' ? static_cast<char>(data[i]) : SyntaxCharacters[data[i] % SyntaxCharacters.size()];
  const std::string_view token(bytes, length);

  trelvin::SetUpFloatingPoint();
  TOutcome product = TOutcome::Value;
  trelvin::TExtended value;
  try {
    if (!trelvin::ValueOfNumberToken(token, value)) product = TOutcome::Malformed;
  } catch (const trelvin::EOverflow&) {
    product = TOutcome::Overflow;
  } catch (const trelvin::Exception& failure) {
    Violation("token \"%s\": %s", Escaped(token).c_str(), failure.ClassName());
  }

  const Reference::TokenValue model = Reference::ValueOfToken(token);
  const TOutcome expected = OutcomeOf(model.Fail, token);
  if (product != expected)
    Violation("token \"%s\": %s, the model says %s", Escaped(token).c_str(), NameOf(product), NameOf(expected));
  if (product == TOutcome::Value && trelvin::TExtendedBits::Of(value) != model.Value)
    Violation("token \"%s\": value %s, the model's %s", Escaped(token).c_str(),
              Describe(trelvin::TExtendedBits::Of(value)).c_str(), Describe(model.Value).c_str());
  return 0;
}
