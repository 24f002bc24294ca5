# Cross-build for 64-bit little-endian POWER Linux (ppc64el) with Debian's GNU
# toolchain; the programs and the tests run under qemu's user-mode emulator.
# long double stays the ABI's IBM double-double, as Debian builds its C and C++
# libraries: the core computes in the software extended format whatever long
# double is, and -mabi=ieeelongdouble would cost trelvin-term the C library's
# fortified functions (lintian: hardening-no-fortify-functions).
set(TRELVIN_MACHINE ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/Linux.cmake)
