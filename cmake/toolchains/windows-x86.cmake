# Cross-build for 32-bit Windows (x86), run under Wine's 32-bit loader in a 64-bit
# prefix. Doubles are in SSE2 registers, as on every 32-bit x86: the top level
# says why.
set(TRELVIN_MACHINE windows-x86)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
