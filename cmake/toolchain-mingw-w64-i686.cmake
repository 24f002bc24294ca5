# Cross-building for 32-bit Windows (x86) with Debian's MinGW-w64 (the -posix
# thread model, as for 64 bits), with the programs and the tests run under Wine's
# 32-bit loader in a 64-bit prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TRELVIN_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TRELVIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRELVIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRELVIN_MINGW_TRIPLE}-windres)

# Doubles in SSE2 registers, as on every 32-bit x86: the top level says why.

# Libraries and headers come from the MinGW sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TRELVIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# As for 64 bits (cmake/toolchain-mingw-w64.cmake): every Windows program starts
# through Wine, with a prefix of its own in the build folder; the preset sets
# TRELVIN_WINE_BITS=32, which has the runner start them under the 32-bit loader.
set(TRELVIN_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run)
set(TRELVIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVIN_WINE_RUN} ${TRELVIN_WINE_PREFIX})
set(TRELVIN_EMULATED_TEST_PROPERTIES FIXTURES_REQUIRED wine)
