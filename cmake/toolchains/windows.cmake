# Cross-build for 64-bit Windows, run under Wine.
set(TRELVIN_MACHINE windows)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
