# Cross-build for 64-bit ARM Linux with Debian's GNU toolchain; the programs and
# the tests run under qemu's user-mode emulator.
set(TRELVIN_MACHINE aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
