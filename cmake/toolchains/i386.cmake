# Cross-build for 32-bit x86 Linux with Debian's GNU toolchain. The x86-64 kernel
# runs i386 programs itself, so there is no emulator: ctest starts the programs
# and the tests directly.
set(TRELVIN_MACHINE i386)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
