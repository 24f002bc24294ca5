# Cross-build for 32-bit x86 Linux with Debian's GNU toolchain. The x86-64 kernel
# runs i386 programs itself, so there is no emulator: ctest starts the programs
# and the tests directly.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

# The toolchain's own root, and the machine's multiarch folders for i386, where
# Debian installs the i386 libraries (libgmp-dev:i386: /usr/lib/i386-linux-gnu,
# /usr/include/i386-linux-gnu).
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
