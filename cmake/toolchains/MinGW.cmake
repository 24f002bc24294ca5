# A cross-build for Windows with Debian's MinGW-w64 (the -posix thread model,
# whose GCC runtime has std::thread and friends), from its row of machines.tsv:
# the including toolchain file names the machine (TRELVIN_MACHINE). The programs
# and the tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/../modules/Machines.cmake)
trelvin_read_machine(machine ${TRELVIN_MACHINE})
if(NOT TRELVIN_MACHINE_MACHINE)
  message(FATAL_ERROR "no machine '${TRELVIN_MACHINE}' in ${TRELVIN_MACHINES_TABLE}")
endif()

set(CMAKE_SYSTEM_NAME ${TRELVIN_MACHINE_SYSTEM})
set(CMAKE_SYSTEM_PROCESSOR ${TRELVIN_MACHINE_PROCESSOR})
set(CMAKE_C_COMPILER ${TRELVIN_MACHINE_TRIPLET}-gcc${TRELVIN_MACHINE_COMPILERS})
set(CMAKE_CXX_COMPILER ${TRELVIN_MACHINE_TRIPLET}-g++${TRELVIN_MACHINE_COMPILERS})
set(CMAKE_RC_COMPILER ${TRELVIN_MACHINE_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TRELVIN_MACHINE_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest (and the test discovery) start every Windows program through Wine, with a
# prefix of its own in the build folder; the runner takes Wine's 32-bit loader
# when TRELVIN_WINE_BITS is 32, which the presets of a wine32 machine set.
set(TRELVIN_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../../verify/windows/wine-run)
set(TRELVIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVIN_WINE_RUN} ${TRELVIN_WINE_PREFIX})
# Every test of a Windows program runs under the one Wine server that the
# fixture "wine" keeps up (verify/windows).
set(TRELVIN_EMULATED_TEST_PROPERTIES FIXTURES_REQUIRED wine)
