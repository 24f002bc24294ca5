# Cross-build for 32-bit ARM Linux with soft floating point (armel: ARMv5TE, long
# double a double) with Debian's GNU toolchain; the programs and the tests run
# under qemu's user-mode emulator.
set(TRELVIN_MACHINE armel)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
