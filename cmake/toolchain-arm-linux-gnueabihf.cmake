# Cross-build for 32-bit ARM Linux (armhf: ARMv7, hardware floating point) with
# Debian's GNU toolchain; the programs and the tests run under qemu's user-mode
# emulator. long double is a double there: the core computes in the software
# extended format.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# binfmt_misc may be missing: every target program is started through the emulator,
# which finds the target's loader and libraries under the find root. The loader
# looks in the multiarch folders (/lib/<triplet>) first, where the target's GMP
# brings a C library of its own release; the library path keeps the C and C++
# libraries to those of the toolchain, which the loader belongs to.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/usr/arm-linux-gnueabihf/lib)
