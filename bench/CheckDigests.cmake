# cmake -DPROGRAM=... [-DEMULATOR=...] -DEXPECTED=FILE -P CheckDigests.cmake
# Runs the conversion digest (under EMULATOR when given) and fails unless it prints
# the digests of FILE.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --count 1000000 OUTPUT_VARIABLE digests RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT digests STREQUAL expected)
  message(FATAL_ERROR "the digests differ from ${EXPECTED}:\n${digests}")
endif()
message(STATUS "the digests are those of ${EXPECTED}")
