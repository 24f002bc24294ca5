# Cross-build for 64-bit RISC-V Linux (riscv64, long double the IEEE binary128)
# with Debian's GNU toolchain; the programs and the tests run under qemu's
# user-mode emulator.
set(TRELVIN_MACHINE riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
