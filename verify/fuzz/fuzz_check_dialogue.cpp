// A whole run of trelvin_check on arbitrary standard input.
#include <cstddef>
#include <cstdint>

#include "check/UCheck.h"
#include "verify/fuzz/DialogueOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trelvin::fuzz::RunDialogue(trelvin::fuzz::TProgram::Check, trelvin::RunCheck, data, size);
  return 0;
}
