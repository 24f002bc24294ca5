# Cross-build for 64-bit IBM Z Linux (s390x, big-endian, long double the IEEE
# binary128) with Debian's GNU toolchain; the programs and the tests run under
# qemu's user-mode emulator.
set(TRELVIN_MACHINE s390x)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
