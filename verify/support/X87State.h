// What the tests read back of the x86 floating-point unit after its set-up: the
// x87 control word and SSE's MXCSR. There are none elsewhere, and nothing here.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
namespace trelvin::verify {

inline std::uint16_t FloatingPointControlWord() {
  std::uint16_t controlWord;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

inline std::uint32_t FloatingPointMxcsr() {
  std::uint32_t mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return mxcsr;
}

}  // namespace trelvin::verify
#endif
