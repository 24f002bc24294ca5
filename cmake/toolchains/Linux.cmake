# A cross-build for another Linux machine with Debian's GNU toolchain, from its
# row of machines.tsv: the including toolchain file names the machine
# (TRELVIN_MACHINE).
#
# The find root is the toolchain's own folder (/usr/<triplet>) and the machine's
# multiarch folders, where Debian installs another architecture's libraries
# (libgmp-dev:armhf: /usr/lib/arm-linux-gnueabihf, /usr/include/arm-linux-gnueabihf).
#
# Where the kernel cannot run the machine's programs, each program is started
# through the emulator: binfmt_misc may be missing. The emulator finds the
# target's loader and libraries under the toolchain's folder (-L). The loader
# looks in the multiarch folders first, where the target's GMP brings a C library
# of its own release; the emulator's LD_LIBRARY_PATH (where the row sets one)
# keeps the C and C++ libraries to those of the toolchain, which the loader
# belongs to.
include(${CMAKE_CURRENT_LIST_DIR}/../modules/Machines.cmake)
trelvin_cross_toolchain()
set(CMAKE_LIBRARY_ARCHITECTURE ${TRELVIN_MACHINE_LIBRARIES})

set(CMAKE_FIND_ROOT_PATH /usr/${TRELVIN_MACHINE_TRIPLET} /)

if(TRELVIN_MACHINE_RUNNER)
  separate_arguments(CMAKE_CROSSCOMPILING_EMULATOR UNIX_COMMAND "${TRELVIN_MACHINE_RUNNER}")
endif()
