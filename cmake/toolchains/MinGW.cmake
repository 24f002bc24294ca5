# A cross-build for Windows with Debian's MinGW-w64 (the -posix thread model,
# whose GCC runtime has std::thread and friends), from its row of machines.tsv:
# the including toolchain file names the machine (TRELVIN_MACHINE). The programs
# and the tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/../modules/Machines.cmake)
trelvin_cross_toolchain()
set(CMAKE_RC_COMPILER ${TRELVIN_MACHINE_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TRELVIN_MACHINE_TRIPLET})

# ctest (and the test discovery) start every Windows program through Wine, with a
# prefix of its own in the build folder; the runner takes Wine's 32-bit loader
# when TRELVIN_WINE_BITS is 32, which the presets of a wine32 machine set.
set(TRELVIN_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../../verify/windows/wine-run)
set(TRELVIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVIN_WINE_RUN} ${TRELVIN_WINE_PREFIX})
# Every test of a Windows program runs under the one Wine server that the
# fixture "wine" keeps up (verify/windows).
set(TRELVIN_EMULATED_TEST_PROPERTIES FIXTURES_REQUIRED wine)
