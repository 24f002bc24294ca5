# Cross-build for 64-bit little-endian POWER Linux (ppc64el, long double IBM's
# double-double) with Debian's GNU toolchain; the programs and the tests run under
# qemu's user-mode emulator.
set(TRELVIN_MACHINE ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
