# The web build: both programs for WebAssembly (wasm32-wasi), run under node by
# the runners and in a browser by the pages.
set(TRELVIN_MACHINE web)
include(${CMAKE_CURRENT_LIST_DIR}/WASI.cmake)
