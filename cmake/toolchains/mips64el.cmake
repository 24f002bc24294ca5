# Cross-build for 64-bit little-endian MIPS Linux (mips64el, the n64 ABI, long
# double the IEEE binary128) with Debian's GNU toolchain; the programs and the
# tests run under qemu's user-mode emulator.
set(TRELVIN_MACHINE mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
