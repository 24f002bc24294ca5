// The trap that a step of the product's checked arithmetic raises.
#pragma once

#include <optional>

#include "core/UFailures.h"

namespace trelvin::verify {

// Runs the step and names the trap it raised; nothing when it raised none.
template <class TStep>
std::optional<TFloatFault> Attempt(TStep step) {
  try {
    step();
  } catch (const EInvalidOp&) {
    return TFloatFault::InvalidOp;
  } catch (const EZeroDivide&) {
    return TFloatFault::ZeroDivide;
  } catch (const EOverflow&) {
    return TFloatFault::Overflow;
  }
  return std::nullopt;
}

}  // namespace trelvin::verify
