# Cross-building for 32-bit Windows (x86) with Debian's MinGW-w64 (the -posix
# thread model, as for 64 bits), with the programs and the tests run under Wine's
# 32-bit loader in a 64-bit prefix: the preset sets TRELVIN_WINE_BITS=32, which
# has the runner start them under the 32-bit loader. Doubles are in SSE2
# registers, as on every 32-bit x86: the top level says why.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRELVIN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-w64.cmake)
