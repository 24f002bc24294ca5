// The property every whole run of either program must have, whatever its input:
// it ends normally, with the program's own texts in their order and nothing on
// standard error, or with exactly one failure report after a prefix of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trelvin::fuzz {

enum class TProgram { Check, Analyser };

// Runs the program's flow in process on the input and aborts on any violation.
// The first byte chooses the kind of standard output (odd: a character device,
// written out at the end of every statement; even: a pipe); the rest is standard
// input.
void RunDialogue(TProgram program, void (*flow)(), const std::uint8_t* data, std::size_t size);

}  // namespace trelvin::fuzz
