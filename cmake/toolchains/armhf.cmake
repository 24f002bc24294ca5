# Cross-build for 32-bit ARM Linux (armhf: ARMv7, hardware floating point) with
# Debian's GNU toolchain; the programs and the tests run under qemu's user-mode
# emulator. long double is a double there: the core computes in the software
# extended format.
set(TRELVIN_MACHINE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
