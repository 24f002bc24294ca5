# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the -posix thread
# model, whose GCC runtime has std::thread and friends), with the programs and the
# tests run under Wine. The 32-bit toolchain file names its own machine and
# compilers, then takes the rest from here.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT TRELVIN_MINGW_TRIPLE)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(TRELVIN_MINGW_TRIPLE x86_64-w64-mingw32)
endif()
set(CMAKE_C_COMPILER ${TRELVIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRELVIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TRELVIN_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TRELVIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest (and the test discovery) start every Windows program through Wine, with a
# prefix of its own in the build folder.
set(TRELVIN_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../verify/windows/wine-run)
set(TRELVIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVIN_WINE_RUN} ${TRELVIN_WINE_PREFIX})
# Every test of a Windows program runs under the one Wine server that the
# fixture "wine" keeps up (verify/windows).
set(TRELVIN_EMULATED_TEST_PROPERTIES FIXTURES_REQUIRED wine)
