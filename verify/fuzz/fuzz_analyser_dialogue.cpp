// A whole run of trelvin on arbitrary standard input.
#include <cstddef>
#include <cstdint>

#include "analyser/UAnalyser.h"
#include "verify/fuzz/DialogueOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trelvin::fuzz::RunDialogue(trelvin::fuzz::TProgram::Analyser, trelvin::RunAnalyser, data, size);
  return 0;
}
