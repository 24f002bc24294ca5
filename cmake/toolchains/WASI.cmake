# A build for WASI (the WebAssembly System Interface) with Debian's clang and
# wasi-libc, from its row of machines.tsv: the including toolchain file names the
# machine (TRELVIN_MACHINE). The compilers are clang and clang++ with the row's
# suffix (its compilers column), for the row's triplet as their target; libc++
# and the runtime for the target come from Debian's -wasm32 packages, under /usr.
#
# Where a program of the build is run for a test, it runs under node, by the
# project's own WASI host (web/run-wasi.js).
include(${CMAKE_CURRENT_LIST_DIR}/../modules/Machines.cmake)
trelvin_cross_toolchain()
set(CMAKE_C_COMPILER clang${TRELVIN_MACHINE_COMPILERS})
set(CMAKE_CXX_COMPILER clang++${TRELVIN_MACHINE_COMPILERS})
set(CMAKE_C_COMPILER_TARGET ${TRELVIN_MACHINE_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${TRELVIN_MACHINE_TRIPLET})
set(CMAKE_LIBRARY_ARCHITECTURE ${TRELVIN_MACHINE_LIBRARIES})
# The libraries' index of WebAssembly objects: GNU ar makes none that wasm-ld reads.
find_program(CMAKE_AR NAMES llvm-ar${TRELVIN_MACHINE_COMPILERS} REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib${TRELVIN_MACHINE_COMPILERS} REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/lib/${TRELVIN_MACHINE_LIBRARIES} /usr/include/${TRELVIN_MACHINE_LIBRARIES})

find_program(TRELVIN_NODE NAMES ${TRELVIN_MACHINE_RUNNER} nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELVIN_NODE} --no-warnings ${CMAKE_CURRENT_LIST_DIR}/../../web/run-wasi.js)
